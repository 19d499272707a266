// The wave spawner: the ready control starts the countdowns, the countdowns start the schedule,
// and each entry spawns its kind at its point after its own delay.
#include "levels/all_game_manager.h"
#include "levels/level_fixture.h"
#include "platform/core/log.h"
#include "platform/core/report.h"
#include "zombies/respown_object.h"
#include "zombies/schedule.h"

using namespace ls;

namespace {

class SpawnerTest : public lstest::LevelTest {
  protected:
    RespownObject* Spawner() { return Comp<RespownObject>("Spawner"); }
    // Steps until `until` game seconds, noting the game time of every spawn.
    void RunNoting(double until, std::vector<double>& spawnTimes, double* fightShownAt = nullptr) {
        while (Time::time() < until) {
            Step();
            if (fightShownAt && *fightShownAt < 0 && Shown("Fight")) *fightShownAt = Time::time();
            while (static_cast<int>(spawnTimes.size()) < Spawner()->spawned)
                spawnTimes.push_back(Time::time());
        }
    }
    int CountNamed(const std::string& name) {
        int n = 0;
        for (auto& o : Engine::Get().objects())
            if (o->name == name && !o->IsDestroying()) ++n;
        return n;
    }
};

}  // namespace

TEST_F(SpawnerTest, ReadyOnDay23SpawnsTwentyZombiesOnTheSchedule) {
    Load(23);
    Step();
    // The shop phase: the player waits hidden while the shop is open, and nothing spawns.
    EXPECT_FALSE(Shown("Player"));
    EXPECT_FALSE(Shown("ForInventory"));
    EXPECT_TRUE(Shown("InventoryScreen"));
    EXPECT_TRUE(Shown("Shop"));
    AllGameManager::shopCanRemoveButton = true;
    Run(3);
    EXPECT_EQ(Spawner()->spawned, 0);

    Tap("ReadyButton");
    EXPECT_TRUE(Shown("Player"));
    EXPECT_TRUE(Shown("ForInventory"));
    EXPECT_FALSE(Shown("InventoryScreen"));
    EXPECT_FALSE(Shown("Shop"));
    EXPECT_FALSE(AllGameManager::shopCanRemoveButton);
    EXPECT_TRUE(Shown("Radio"));
    EXPECT_EQ(TextOf("TimerObj"), "1");

    const double tappedAt = Time::time();
    double fightShownAt = -1;
    std::vector<double> spawns;
    RunNoting(tappedAt + 110, spawns, &fightShownAt);
    ASSERT_GT(fightShownAt, 0);
    EXPECT_NEAR(fightShownAt - tappedAt, 0.1, 0.02);  // the first countdown runs 1 -> 0.9
    EXPECT_FALSE(Shown("TimerObj"));
    EXPECT_FALSE(Shown("Fight"));  // the fight countdown hid itself

    LevelSchedule day23 = LoadSchedule(23);
    ASSERT_EQ(spawns.size(), 20u);
    EXPECT_EQ(Spawner()->spawned, 20);
    EXPECT_EQ(CountNamed("Zombie1"), 20);
    EXPECT_NEAR(spawns[0] - fightShownAt, 2.1 + 2, 0.04);
    std::vector<size_t> order = FireOrder(day23);
    for (size_t i = 0; i < spawns.size(); ++i)
        EXPECT_NEAR(spawns[i] - fightShownAt, 2.1 + day23.entries[order[i]].delay, 0.04) << "spawn " << i;
    for (auto& o : Engine::Get().objects()) {
        if (o->name == "Zombie1") {
            EXPECT_EQ(o->position(), Vec2(1, 0));
        }
    }
}

TEST_F(SpawnerTest, TimeScaleZeroHoldsTheCountdownsAndTheSchedule) {
    Load(23);
    Step();
    Tap("ReadyButton");
    const double tappedAt = Time::time();
    double fightShownAt = -1;
    std::vector<double> spawns;
    RunNoting(tappedAt + 1, spawns, &fightShownAt);
    ASSERT_GT(fightShownAt, 0);

    // Frozen in the middle of the fight countdown: no spawner for ten seconds.
    Time::SetTimeScale(0);
    Run(10);
    EXPECT_TRUE(Shown("Fight"));
    EXPECT_FALSE(Shown("Spawner"));
    Time::SetTimeScale(1);
    RunNoting(Time::time() + 5, spawns);
    ASSERT_GE(spawns.size(), 1u);
    EXPECT_NEAR(spawns[0] - fightShownAt, 4.1, 0.04);  // game time stood still with the clock

    // Frozen in the middle of the schedule: the count stays, and the rest follows unshifted in
    // game time.
    size_t before = spawns.size();
    Time::SetTimeScale(0);
    Run(20);
    EXPECT_EQ(Spawner()->spawned, static_cast<int>(before));
    Time::SetTimeScale(1);
    RunNoting(fightShownAt + 2.1 + 16, spawns);
    EXPECT_EQ(spawns.size(), 6u);  // delays 2, 4, 6, 9, 11, 15
}

TEST_F(SpawnerTest, DayOneOpensLateAndEntriesWaitFromTheSpawnerStart) {
    Load(1);
    Step();
    Obj("Spawner")->SetActive(true);
    const double startedAt = Time::time();
    std::vector<double> spawns;
    RunNoting(startedAt + 40, spawns);
    ASSERT_EQ(spawns.size(), 2u);
    EXPECT_NEAR(spawns[0] - startedAt, 27, 0.04);
    EXPECT_NEAR(spawns[1] - startedAt, 33, 0.04);
}

TEST_F(SpawnerTest, RepeatKindsAndOutOfRangePointsReuseThePreviousSpawn) {
    Load(2);
    RespownObject* s = Spawner();
    s->SpawnZombie(39, 1);  // nothing spawned before: no template to repeat
    EXPECT_EQ(Spawner()->spawned, 0);
    s->SpawnZombie(2, 3);
    s->SpawnZombie(39, 0);  // repeat kind, point outside 1..10: the same zombie at the same point
    s->SpawnZombie(5, 11);  // a new kind at the previous point
    s->SpawnZombie(1, 10);  // the point's rotation comes along
    EXPECT_EQ(Spawner()->spawned, 4);
    EXPECT_EQ(s->zombie.name, "zombie1");
    EXPECT_EQ(s->zombiePosition.Get(), Obj("P10"));
    std::vector<std::pair<std::string, Vec2>> made;
    for (auto& o : Engine::Get().objects())
        if (o->tag == "Enemy") made.push_back({o->name, o->position()});
    ASSERT_EQ(made.size(), 4u);
    EXPECT_EQ(made[0], std::make_pair(std::string("Zombie2"), Vec2(3, 0)));
    EXPECT_EQ(made[1], std::make_pair(std::string("Zombie2"), Vec2(3, 0)));
    EXPECT_EQ(made[2], std::make_pair(std::string("Zombie5"), Vec2(3, 0)));
    EXPECT_EQ(made[3], std::make_pair(std::string("Zombie1"), Vec2(10, 0)));
    for (auto& o : Engine::Get().objects()) {
        if (o->name == "Zombie1") {
            EXPECT_FLOAT_EQ(o->rotation(), 180);
        }
    }

    // A kind whose template the designer left empty spawns nothing, and neither do its repeats.
    s->SpawnZombie(6, 1);
    s->SpawnZombie(41, 1);
    EXPECT_EQ(Spawner()->spawned, 4);
}

TEST_F(SpawnerTest, DayEightRepeatCopiesTheKindSpawnedJustBefore) {
    Load(8);
    Step();
    Obj("Spawner")->SetActive(true);
    const double startedAt = Time::time();
    std::vector<double> spawns;
    RunNoting(startedAt + 62.5, spawns);
    ASSERT_EQ(spawns.size(), 7u);  // 2 .. 62 s
    EXPECT_NEAR(spawns[6] - startedAt, 62, 0.04);
    GameObject* last = Engine::Get().objects().back().get();
    EXPECT_EQ(last->name, "Zombie5");  // 39:1:62 repeats the 52 s kind 5
    EXPECT_EQ(last->position(), Vec2(1, 0));
}

TEST_F(SpawnerTest, SwitchingTheSpawnerOffEndsItsScheduleForGood) {
    Load(2);  // 2, 12 and 22 s
    Step();
    Obj("Spawner")->SetActive(true);
    Run(5);
    EXPECT_EQ(Spawner()->spawned, 1);
    Obj("Spawner")->SetActive(false);
    Run(10);
    Obj("Spawner")->SetActive(true);
    Run(40);
    EXPECT_EQ(Spawner()->spawned, 1);
}

TEST_F(SpawnerTest, LevelsOutsideTheScheduleStartNothing) {
    Engine::Get().LoadSceneFile("level.json", 77);
    Step();
    Obj("Spawner")->SetActive(true);
    Run(40);
    EXPECT_EQ(Spawner()->spawned, 0);
}

TEST_F(SpawnerTest, AMissingTemplateFileIsReportedAndItsEntriesSkipped) {
    // A misspelt template is refused when the level loads, naming the file and the entry.
    SetLevel(
        R"([{"name": "Spawner", "components": [{"type": "RespownObject", "zombies": ["no_such_zombie"]}]}])");
    try {
        Load(2);
        ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
        std::string m = e.what();
        EXPECT_NE(m.find("level.json: "), std::string::npos) << m;
        EXPECT_NE(m.find("zombies > [0]: template 'no_such_zombie' not found"), std::string::npos) << m;
    }
    // One that is gone by the time it is due is reported once, and its entries are skipped.
    Write("templates/gone_zombie.json", R"({"version":1,"object":{"name":"Gone"}})");
    SetLevel(
        R"([{"name": "Spawner", "components": [{"type": "RespownObject", "zombies": ["gone_zombie"]}]}])");
    std::vector<std::string> warnings;
    LogSink old = SetLogSink([&](LogLevel l, const std::string& tag, const std::string& m) {
        if (l == LogLevel::Warning && tag == "SPAWN") warnings.push_back(m);
    });
    Load(2);
    std::filesystem::remove(dir_ / "templates/gone_zombie.json");
    SceneLoader::ClearCache();
    Step();
    Obj("Spawner")->SetActive(true);
    Run(25);
    SetLogSink(old);
    EXPECT_EQ(Spawner()->spawned, 0);
    ASSERT_EQ(warnings.size(), 1u);  // once, not once per entry
    EXPECT_NE(warnings[0].find("gone_zombie"), std::string::npos) << warnings[0];
}

TEST_F(SpawnerTest, OnceTheLevelHasAnOutcomeNoFurtherZombieIsCreated) {
    // Behind the victory, survival and game-over panels the schedule is over: nothing more
    // spawns and the report's count stands still.
    struct Case {
        int level;
        const char* outcome;
    } cases[] = {{23, "victory"}, {23, "defeat"}, {52, "survived"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        Load(c.level);
        Step();
        Obj("Spawner")->SetActive(true);
        while (Spawner()->spawned < 3) Step();
        if (std::string(c.outcome) == "victory")
            CountEnemy::enemyCount = Comp<CountEnemy>()->enemyCountAll;
        else if (std::string(c.outcome) == "defeat")
            Comp<PlayerHealth>("Player")->TakeDamage(100);
        else
            Comp<CountEnemy>()->timeGame = 0.5;
        Run(1);
        ASSERT_EQ(CountEnemy::outcome, c.outcome);
        const int spawned = Spawner()->spawned;
        EXPECT_LE(spawned, 4);
        Run(200);
        EXPECT_EQ(Spawner()->spawned, spawned);
        EXPECT_EQ(Report::Value("spawned"), spawned);
    }
}
