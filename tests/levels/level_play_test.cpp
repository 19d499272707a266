// The game's own level scenes played through their controls: the survival clock of the sewer and
// the forest starts with the fight, so a level releases what its schedule reaches within its
// time; and the house pause menu's restart plays the same day again without recording anything.
#include <gtest/gtest.h>

#include "levels/count_enemy.h"
#include "levels/level_table.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/scene_loader.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/ui/widgets.h"
#include "player/player_health.h"
#include "zombies/respown_object.h"
#include "zombies/schedule.h"

using namespace ls;

namespace {

const std::string kAssets = LS_SOURCE_ASSET_DIR;

// Each test loads a real scene by name, presses its controls with Tap and moves the game on one
// frame at a time with Step. Load and the component helpers dereference what they look up, so a
// scene, object or component named in a test has to exist.
class LevelPlayTest : public ::testing::Test {
  protected:
    // Engine, Settings, Input and the time scale are shared by the tests of one process, so each
    // is put back before a test. The restart test relies on the emptied settings: a food key left
    // by another test would look like a recorded result.
    void SetUp() override {
        Engine::Get().Reset();
        SceneLoader::ClearCache();
        Settings::Get().DeleteAll();
        Input::Get().Reset();
        Time::SetTimeScale(1);
        Layers::Load(kAssets + "/data/layers.json");
        Engine::Get().LoadBuildList(kAssets);
        PhysicsSystem::Install();
    }
    void TearDown() override {
        Engine::Get().Reset();
        Time::SetTimeScale(1);
    }
    void Load(const std::string& scene) { Engine::Get().LoadSceneNow(*Engine::Get().FindScene(scene)); }
    void Step() {
        // Input opens its frame before the engine runs one. At 1/60 s a step, 60 calls make one
        // second of game time while the time scale is 1.
        Input::Get().BeginFrame();
        Engine::Get().Frame(1.0f / 60);
    }
    static GameObject* Obj(const std::string& name) { return Engine::Get().FindIncludingInactive(name); }
    // A missing object counts as not shown, just like one hidden by itself or by a parent, so a
    // misspelt name would satisfy a check for false.
    static bool Shown(const std::string& name) {
        GameObject* o = Obj(name);
        return o && o->activeInHierarchy();
    }
    static void Tap(const std::string& name) { Obj(name)->GetComponent<Button>()->Tap(); }
    static std::string TextOf(const std::string& name) { return Obj(name)->GetComponent<Text>()->text; }
};

}  // namespace

TEST_F(LevelPlayTest, TheSurvivalClockStartsWithTheFightAndTheScheduleRunsItsFullTime) {
    for (const char* scene : {"Basement_level_2", "Cave_level_2"}) {
        SCOPED_TRACE(scene);
        Load(scene);
        Step();
        // The build index is the level number that both the survival table and the schedule are
        // looked up by.
        const int level = Engine::Get().activeScene().buildIndex;
        Tap("ButtonStart");
        auto* counter = Obj("GameManager")->GetComponent<CountEnemy>();
        while (!Shown("RespownObject")) {
            EXPECT_GT(counter->timeGame, 1e6) << "until the fight starts the default runs";
            Step();
        }
        EXPECT_NEAR(counter->timeGame, levels::SurvivalTimeOf(level), 1e-3) << "set as the fight starts";
        // Everything the schedule releases before the clock's last 0.3 s comes.
        int due = 0;
        // Each comparison adds 1 or 0. With 120 s on the clock the limit is 119.65 s, so a delay
        // of 119.6 counts and one of 119.7 does not; the extra 0.05 is a margin for frame timing.
        for (const ScheduleEntry& e : LoadSchedule(level).entries)
            due += e.delay < levels::SurvivalTimeOf(level) - 0.3 - 0.05;
        while (CountEnemy::outcome == "running") {
            // Negative damage gives health back each frame, so zombies cannot end the run as a
            // defeat before the clock does.
            if (auto* h = Obj("Player")->GetComponent<PlayerHealth>()) h->TakeDamage(-100);  // he holds out
            Step();
        }
        EXPECT_EQ(CountEnemy::outcome, "survived");
        EXPECT_EQ(Obj("RespownObject")->GetComponent<RespownObject>()->spawned, due);
    }
}

TEST_F(LevelPlayTest, RestartInThePauseMenuPlaysTheSameDayAgainAndRecordsNothing) {
    Load("Day_2");
    Step();
    Tap("ButtonReady");
    for (int i = 0; i < 120; ++i) Step();
    Tap("ButtonPause");
    Step();
    ASSERT_TRUE(Shown("PauseMenu"));
    // The old pointer is kept only to be compared. After the reload it must not be dereferenced,
    // since its object belongs to the scene that was left.
    GameObject* before = Obj("Player");
    Tap("ButtonRestart");
    // Waits at most 900 frames, 15 s, for a different Player to appear.
    for (int i = 0; i < 60 * 15 && Obj("Player") == before; ++i) Step();
    ASSERT_NE(Obj("Player"), before) << "the level is loaded again";
    Step();
    EXPECT_EQ(Engine::Get().activeScene().name, "Day_2");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Shown("PauseMenu"));
    EXPECT_FALSE(Settings::Get().HasKey(levels::LevelFoodKey(2))) << "no stars recorded";
    EXPECT_FALSE(Settings::Get().HasKey(levels::LevelFoodKey(3))) << "the next day stays shut";
}

TEST_F(LevelPlayTest, TheFirstSewerAndForestLevelsShowTheBannerAndThenTheRemark) {
    for (const char* scene : {"Basement_level_1", "Cave_level_1"}) {
        SCOPED_TRACE(scene);
        Load(scene);
        Step();
        Tap("ButtonStart");
        bool bannerSeen = false;
        while (!Shown("RespownObject")) {
            // The banner is gone again by the time the loop ends, so its showing has to be
            // remembered along the way.
            bannerSeen |= Shown("FightCountdown");
            EXPECT_FALSE(Shown("FightCountdown") && Shown("Messenger")) << "one over the other";
            Step();
        }
        EXPECT_TRUE(bannerSeen);
        EXPECT_FALSE(Shown("FightCountdown"));
        EXPECT_TRUE(Shown("Messenger")) << "the remark follows the banner";
        EXPECT_FALSE(TextOf("MessengerText").empty());
    }
}
