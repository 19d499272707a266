// One level from its start to its outcome: kill counting, the victory routine and its stars, the
// survival countdown, defeat, and the pause keys.
#include "levels/all_game_manager.h"
#include "levels/level_fixture.h"
#include "levels/stop_game.h"
#include "platform/core/report.h"
#include "player/player_movement.h"
#include "shared/level_table.h"
#include "shared/saved_keys.h"
#include "weapons/weapon.h"
#include "zombies/schedule.h"

using namespace ls;

namespace {

// The tests set the static kill and coin counters directly instead of fighting, then step frames
// so that the level's components react. Load takes a build number here: 1 to 50 are the days with
// a kill target, 51 and up the survival levels.
class LevelRunTest : public lstest::LevelTest {
  protected:
    CountEnemy* Counter() { return Comp<CountEnemy>(); }
    // A player starts with 100 health, so this one hit is enough at full health or below it.
    void Die() { Comp<PlayerHealth>("Player")->TakeDamage(100); }
    // Exactly one physics step (a frame of one step's length).
    void OneStep() {
        Input::Get().BeginFrame();
        Engine::Get().Frame(Time::fixedDeltaTime());
    }
};

}  // namespace

TEST_F(LevelRunTest, KillTargetsAndPrizesMatchTheSchedules) {
    // The table's targets are held against those worked out from the schedules, so a change to a
    // day's schedule that alters its kill count needs the same change in the table.
    for (int level = 1; level <= 50; ++level)
        EXPECT_EQ(levels::KillTargetOf(level), KillTarget(LoadSchedule(level))) << "day " << level;
    EXPECT_EQ(levels::CoinPrizeOf(1), 30);
    EXPECT_EQ(levels::CoinPrizeOf(50), 830);
    EXPECT_EQ(levels::KillTargetOf(51), 0);
    EXPECT_FLOAT_EQ(levels::SurvivalTimeOf(55), 160);
    EXPECT_FLOAT_EQ(levels::SurvivalTimeOf(56), 120);
}

TEST_F(LevelRunTest, VictoryShowsTheResultAndStarsOfPrizeThirty) {
    struct Case {
        // The cases sit on both sides of each limit for a prize of 30: 10 coins give one star and
        // 11 give two, 29 still give two and 30 give three.
        int earned, stars;
    } cases[] = {{0, 0}, {10, 1}, {11, 2}, {20, 2}, {29, 2}, {30, 3}, {45, 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE("earned " + std::to_string(c.earned));
        // All cases run in one test, so earlier sounds are dropped to let the WinLevel count below
        // cover this case alone.
        AudioSystem::Get().ClearEvents();
        Load(1);
        Step();
        EXPECT_EQ(TextOf("CountAllText"), "2");
        // Coins and kills are both in place before the step, so the frame that notices the last
        // kill already sees the final earnings.
        MoneyPlayer::coinsDelta = c.earned;
        CountEnemy::enemyCount = 2;
        Step();
        EXPECT_EQ(TextOf("CountText"), "2");
        EXPECT_EQ(CountEnemy::outcome, "victory");
        Run(4.9);
        EXPECT_FALSE(Shown("YouSurvived"));  // the panel comes 5 s after the last kill
        Run(0.2);
        EXPECT_TRUE(Shown("YouSurvived"));
        EXPECT_FALSE(Shown("OtherUI"));
        EXPECT_FALSE(Shown("Quests (1)"));
        EXPECT_TRUE(Comp<PlayerMovement>("Player")->positionFrozen);
        EXPECT_EQ(Plays("WinLevel"), 1);
        // The earned sum is not capped in the text: 45 coins read "45/30".
        EXPECT_EQ(TextOf("ResaultTextPlayer"), std::to_string(c.earned) + "/30");
        EXPECT_EQ(CountEnemy::stars, c.stars);
        for (int i = 1; i <= 3; ++i) {
            // Each place shows either its full or its empty star. With 2 stars, places 1 and 2 are
            // full and place 3 is empty.
            EXPECT_EQ(Shown("StarFull" + std::to_string(i)), i <= c.stars) << i;
            EXPECT_EQ(Shown("StarEmpty" + std::to_string(i)), i > c.stars) << i;
        }
    }
    // Twice the prize and more is still the full prize.
    EXPECT_EQ(levels::StarsFor(60, 30), 3);
    EXPECT_EQ(levels::StarsFor(1000, 30), 3);
    // Zero coins do reach a prize of zero, yet the result must be no stars.
    EXPECT_EQ(levels::StarsFor(0, 0), 0);
}

TEST_F(LevelRunTest, VictoryComesOnceAndNeverToTheDead) {
    Load(12);
    Step();
    CountEnemy::enemyCount = 10;
    Step();
    CountEnemy::enemyCount = 11;  // kills beyond the target
    Run(2);
    // The count passes the target of 10 and comes back to it, which must not start the routine
    // again. The 10 s that follow leave room for a second 5 s delay to show itself.
    CountEnemy::enemyCount = 10;
    Run(10);
    EXPECT_EQ(Plays("WinLevel"), 1);

    AudioSystem::Get().ClearEvents();
    Load(12);
    Step();
    Die();
    // The target is reached only after the death, so the defeat has to stand and the victory
    // routine must not begin.
    CountEnemy::enemyCount = 10;
    Run(10);
    EXPECT_FALSE(Shown("YouSurvived"));
    EXPECT_EQ(Plays("WinLevel"), 0);
    EXPECT_EQ(CountEnemy::outcome, "defeat");
    EXPECT_FALSE(Counter()->onceLevelEnd);
}

TEST_F(LevelRunTest, TimeScaleZeroHoldsTheVictoryDelay) {
    Load(3);
    Step();
    CountEnemy::enemyCount = 5;
    // This step lets the counter see the fifth kill and begin the delay before time is frozen.
    Step();
    Time::SetTimeScale(0);
    // Four times the delay passes in frames, but none of it in scaled time.
    Run(20);
    EXPECT_FALSE(Shown("YouSurvived"));
    Time::SetTimeScale(1);
    Run(5.1);
    EXPECT_TRUE(Shown("YouSurvived"));
}

TEST_F(LevelRunTest, SurvivalCountsDownFromTheTableOnceTheFightStarts) {
    Load(51);
    Step();
    EXPECT_EQ(TextOf("TimeText"), "1200000");  // until the fight's start the default runs
    // The table gives 0 as this level's kill target, but the display must not show that number as
    // a total.
    EXPECT_EQ(TextOf("CountAllText"), "\xE2\x88\x9E");
    Run(1);
    EXPECT_EQ(TextOf("TimeText"), "1199999");
    CountEnemy::enemyCount = 7;
    Step();
    EXPECT_EQ(TextOf("CountText"), "7");

    CountEnemy* c = Counter();
    // Starts the countdown by a direct call instead of waiting for the fight. The start time is
    // read before another frame runs, so the checks below measure from the same moment.
    c->TimeGames();
    const double startedAt = Time::time();
    Step();
    EXPECT_EQ(TextOf("TimeText"), "120");
    MoneyPlayer::coinsDelta = 40;
    while (Time::time() < startedAt + 119.6) Step();
    EXPECT_FALSE(Shown("YouSurvivedKanal"));
    while (Time::time() < startedAt + 119.8) Step();
    EXPECT_TRUE(Shown("YouSurvivedKanal"));
    EXPECT_EQ(CountEnemy::outcome, "survived");
    // The level ends with about 0.3 s left on its clock: 120 - 0.3 = 119.7. The two waits above,
    // to 119.6 and 119.8, close in on that moment from both sides.
    EXPECT_NEAR(CountEnemy::outcomeAt - startedAt, 119.7, 0.05);
    EXPECT_EQ(TextOf("InstaText"), "+40");
    EXPECT_FALSE(Shown("Player"));
    EXPECT_FALSE(Shown("Fixed Joystick"));
    EXPECT_FALSE(Shown("ButtonFire"));
    // Surviving records no stars, unlike a day that is won.
    EXPECT_FALSE(Settings::Get().HasKey(keys::LevelFood(51)));
}

TEST_F(LevelRunTest, SurvivalDisplayRoundsHalfToEven) {
    Load(56);
    Step();
    CountEnemy* c = Counter();
    const double step = Time::fixedDeltaTime();
    struct Case {
        double after;
        const char* shown;
    } cases[] = {{3.5, "4"}, {2.5, "2"}, {7.25, "7"}, {0.5, "0"}, {1.5, "2"}};
    for (const Case& k : cases) {
        // One step is added in advance because the next physics step takes it off again, leaving
        // exactly the value under test.
        c->timeGame = k.after + step;
        OneStep();
        // The match must be exact: a hair above or below 2.5 would round to the nearest number and
        // no longer test the tie. At a true tie the even neighbour wins, so 2.5 shows 2 while 3.5
        // shows 4.
        ASSERT_EQ(c->timeGame, k.after);
        EXPECT_EQ(TextOf("TimeText"), k.shown) << k.after;
    }
}

TEST_F(LevelRunTest, DyingHalfASecondBeforeTheEndShowsNoSurvivalPanel) {
    Load(51);
    Step();
    CountEnemy* c = Counter();
    // Shortens the wait. The loop then stops near 0.5 s, still ahead of the end at about 0.3 s, so
    // the death comes before survival is decided.
    c->timeGame = 1;
    while (c->timeGame > 0.5f) Step();
    Die();
    Run(5);
    EXPECT_FALSE(Shown("YouSurvivedKanal"));
    EXPECT_EQ(CountEnemy::outcome, "defeat");
    EXPECT_GT(c->timeGame, 0.4f);  // the clock stopped with the player
}

TEST_F(LevelRunTest, EscapeResumesFirstThenPausesAndIsIgnoredWhenDead) {
    Load(12);
    Step();
    AllGameManager* g = Comp<AllGameManager>();
    Press("Escape");  // playGame starts true: this press resumes, which changes nothing visible
    EXPECT_FALSE(Shown("PauseMenu"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(Shown("Fixed Joystick"));
    Press("Escape");
    EXPECT_TRUE(Shown("PauseMenu"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    EXPECT_FALSE(Shown("Fixed Joystick"));
    EXPECT_FALSE(Shown("ButtonFire"));
    EXPECT_FALSE(Shown("Rounds"));
    Press("Return");
    EXPECT_FALSE(Shown("PauseMenu"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_TRUE(Shown("Rounds"));

    // The shop's pause leaves the pause menu alone; the attack flags follow the other pair.
    g->BuyPause();
    EXPECT_FALSE(Shown("PauseMenu"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    g->BuyResume();
    Weapon* w = Comp<Weapon>("Player");
    w->attack = true;
    g->OnPause();
    EXPECT_FALSE(w->attack);
    EXPECT_FALSE(g->playGame);
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    w->attackYet = true;
    g->OffPause();
    EXPECT_FALSE(w->attackYet);
    EXPECT_TRUE(g->playGame);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);

    Die();
    // Two presses are needed: playGame is true again, so the first would resume and only the
    // second would pause.
    Press("Escape");
    Press("Escape");
    EXPECT_FALSE(Shown("PauseMenu"));
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    // Nor does the on-screen pause button and what its menu offers: the fight controls the
    // death hid stay hidden under the game-over panel.
    for (const char* o : {"Fixed Joystick", "ButtonFire", "Rounds"}) Obj(o)->SetActive(false);
    // The four calls run one after another with no reset between them, so a control or time scale
    // changed by one would also show up in the checks after the next.
    for (void (AllGameManager::*op)() : {&AllGameManager::Pause, &AllGameManager::Resume,
                                         &AllGameManager::BuyPause, &AllGameManager::BuyResume}) {
        (g->*op)();
        EXPECT_FALSE(Shown("PauseMenu"));
        EXPECT_FLOAT_EQ(Time::timeScale(), 1);
        for (const char* o : {"Fixed Joystick", "ButtonFire", "Rounds"}) EXPECT_FALSE(Shown(o)) << o;
    }
}

TEST_F(LevelRunTest, EFreezesAndRunsTime) {
    Load(12);
    Step();
    Press("E");
    EXPECT_FLOAT_EQ(Time::timeScale(), 0);
    // StopGame keeps a playGame flag of its own, apart from the one in AllGameManager.
    EXPECT_FALSE(Comp<StopGame>()->playGame);
    Press("E");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
}

TEST_F(LevelRunTest, LoadMenuLeavesAtOnceWithoutSavingCoins) {
    Load(12);
    Step();
    // Time is stopped first so that the scale of 1 checked below can only come from LoadMenu.
    Time::SetTimeScale(0);
    Comp<AllGameManager>()->LoadMenu();
    // No frame is stepped in between: the menu must be the active scene as soon as the call
    // returns.
    EXPECT_EQ(Scene(), 0);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_EQ(Settings::Get().GetString(keys::kCoinsSaveObject),
              "{\"coinsObject\":0}");  // only the first-start write
}

TEST_F(LevelRunTest, ReportNamesTheLevelsValuesAndNullsWithoutThem) {
    Load(12);
    Step();
    EXPECT_EQ(Report::Value("outcome"), "running");
    // Until the level is decided there is no time to give, so the value is null and not 0.
    EXPECT_TRUE(Report::Value("outcomeAt").is_null());
    EXPECT_EQ(Report::Value("kills"), 0);
    EXPECT_EQ(Report::Value("killTarget"), 10);
    EXPECT_EQ(Report::Value("spawned"), 0);
    EXPECT_EQ(Report::Value("coinsEarned"), 0);
    EXPECT_EQ(Report::Value("stars"), 0);
    EXPECT_EQ(Report::Value("playerHealth"), 100);
    Comp<PlayerHealth>("Player")->TakeDamage(30);
    MoneyPlayer::coinsDelta = 45;
    CountEnemy::enemyCount = 3;
    Step();
    EXPECT_EQ(Report::Value("playerHealth"), 70);
    EXPECT_EQ(Report::Value("coinsEarned"), 45);
    EXPECT_EQ(Report::Value("kills"), 3);
    Die();
    Step();
    EXPECT_EQ(Report::Value("outcome"), "defeat");
    // The outcome bears the time of the frame just stepped.
    EXPECT_NEAR(Report::Value("outcomeAt").get<double>(), Time::time(), 1e-9);

    Load(51);
    // A survival level reports null here, although the table holds 0 for it.
    EXPECT_TRUE(Report::Value("killTarget").is_null());
    // Scene 0 is the menu, where no level runs, so even the counters that start at 0 in a level
    // must be null.
    Load(0);
    for (const char* k :
         {"outcome", "outcomeAt", "kills", "killTarget", "spawned", "coinsEarned", "stars", "playerHealth"})
        EXPECT_TRUE(Report::Value(k).is_null()) << k;
}
