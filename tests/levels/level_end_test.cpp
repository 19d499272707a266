// The end of a level: saving, stars on the level map, bonus coins, and what is loaded next.
#include "levels/level_fixture.h"
#include "levels/main_menu.h"
#include "platform/core/log.h"
#include "rewards/banner_with_tips.h"
#include "shared/level_table.h"
#include "shared/saved_keys.h"

using namespace ls;

namespace {

class LevelEndTest : public lstest::LevelTest {
  protected:
    LevelController* Controller() { return Comp<LevelController>(); }
    CountEnemy* Counter() { return Comp<CountEnemy>(); }
    int Stars(int level) { return Settings::Get().GetInt(keys::LevelFood(level), -1); }
    bool HasStars(int level) { return Settings::Get().HasKey(keys::LevelFood(level)); }
    std::string CoinRecord() { return Settings::Get().GetString(keys::kCoinsSaveObject); }
    // Runs frames until the scene changes or `seconds` pass; returns the seconds it took.
    double UntilSceneChange(double seconds) {
        const int from = Scene();
        const double t0 = Time::unscaledTime();
        while (Scene() == from && Time::unscaledTime() - t0 < seconds) Step();
        return Time::unscaledTime() - t0;
    }
};

}  // namespace

TEST_F(LevelEndTest, NextLevelControlSavesAndLoadsTheNextDayOnce) {
    Settings::Get().SetInt(keys::LevelFood(2), 0);  // past the first-start grant
    Win(12, 15);                                    // 15 of 200: one star
    EXPECT_EQ(CountEnemy::stars, 1);
    EXPECT_EQ(Settings::Get().GetInt(keys::kLevel), 12);
    MoneyPlayer::coinsCount = 777;
    Controller()->isEndLevel();
    EXPECT_EQ(CoinRecord(), "{\"coinsObject\":777}");
    EXPECT_EQ(Stars(12), 1);  // a first finish writes its stars
    EXPECT_EQ(Stars(13), 0);  // and opens the next day
    EXPECT_TRUE(Comp<bannerWithTips>("Banner Ad")->destroyed);
    MoneyPlayer::coinsCount = 5;
    Controller()->isEndLevel();  // a second press does nothing
    EXPECT_EQ(CoinRecord(), "{\"coinsObject\":777}");
    EXPECT_NEAR(UntilSceneChange(3), 1.0, 0.05);  // the next level after 1 s, through the ads step
    EXPECT_EQ(Scene(), 13);
    EXPECT_EQ(LevelController::nextLevel, 0);  // reset by the new scene
    EXPECT_EQ(MoneyPlayer::coinsCount, 777);   // reloaded from the store
}

TEST_F(LevelEndTest, StarsNeverDecreaseAndAnOpenNextDayStaysAsItIs) {
    Settings::Get().SetInt(keys::LevelFood(12), 3);
    Settings::Get().SetInt(keys::LevelFood(13), 2);
    Win(12, 15);
    Controller()->isEndLevel();
    EXPECT_EQ(Stars(12), 3);
    EXPECT_EQ(Stars(13), 2);

    Settings::Get().SetInt(keys::LevelFood(7), 1);
    Win(7, 170);
    Controller()->StarsGiveMePlease();
    EXPECT_EQ(Stars(7), 3);
    EXPECT_EQ(Stars(8), 0);
}

TEST_F(LevelEndTest, DayFortyNineExitsToTheMenuButTheBonusVideoGoesOnToFifty) {
    Win(49, 100);
    Controller()->isEndLevel();
    EXPECT_LT(UntilSceneChange(3), 0.1);
    EXPECT_EQ(Scene(), 0);
    EXPECT_EQ(Stars(49), levels::StarsFor(100, 730));

    Win(49, 100);
    Counter()->AfterReclamaLevelUp();
    EXPECT_NEAR(UntilSceneChange(10), 7.0, 0.05);
    EXPECT_EQ(Scene(), 50);
}

TEST_F(LevelEndTest, DayFiftyGoesToTheFinale) {
    // The 43rd kill starts the finale at once: no victory panel, no stars.
    Load(50);
    Step();
    CountEnemy::enemyCount = 43;
    Step();
    EXPECT_TRUE(Shown("Racia"));
    EXPECT_TRUE(Shown("Gelikopter"));
    EXPECT_EQ(CountEnemy::outcome, "victory");
    Run(8);
    EXPECT_FALSE(Shown("YouSurvived"));
    EXPECT_FALSE(HasStars(50));
    EXPECT_EQ(Scene(), 50);

    // Both end controls of day 50 show the finale 3 s later and stay in the scene.
    for (int path = 0; path < 2; ++path) {
        Load(50);
        Step();
        if (path == 0)
            Controller()->isEndLevel();
        else
            Controller()->isEndReclama();
        Run(2.9);
        EXPECT_FALSE(Shown("Gelikopter")) << path;
        Run(0.2);
        EXPECT_TRUE(Shown("Racia")) << path;
        EXPECT_TRUE(Shown("Gelikopter")) << path;
        EXPECT_EQ(Scene(), 50);
    }
}

TEST_F(LevelEndTest, LevelUpVideoAddsATenthOfTheEarningsToTheBalance) {
    Settings::Get().SetInt(keys::LevelFood(2), 0);  // past the first-start grant
    Settings::Get().SetString(keys::kCoinsSaveObject, "{\"coinsObject\":300}");
    Win(12, 95);
    MoneyPlayer::coinsCount += 95;  // what the kills paid
    Counter()->AfterReclamaLevelUp();
    EXPECT_EQ(MoneyPlayer::coinsCount, 300 + 95 + 9);
    EXPECT_EQ(MoneyPlayer::coinsDelta, 95);
    EXPECT_EQ(TextOf("ResaultTextPlayer"), "104/200");
    EXPECT_FALSE(Shown("Panel (1)"));
    EXPECT_NEAR(UntilSceneChange(10), 7.0, 0.05);
    EXPECT_EQ(Scene(), 13);
    EXPECT_EQ(CoinRecord(), "{\"coinsObject\":404}");
}

TEST_F(LevelEndTest, SurvivalVideoAddsFifteenPercentBanksThePartsAndReturnsToTheMenu) {
    Settings::Get().SetInt(keys::kDetails, 24);
    Load(53);
    Step();
    MoneyPlayer::coinsDelta = 95;
    MoneyPlayer::DeltadetailsCount = 3;
    Counter()->timeGame = 0.5;
    Run(0.5);
    ASSERT_TRUE(Shown("YouSurvivedKanal"));
    EXPECT_EQ(TextOf("InstaText"), "+95");
    const int before = MoneyPlayer::coinsCount;
    Counter()->AfterReclamaKanalisationOrForest();
    EXPECT_EQ(Counter()->coinsPlusRewarded, 14);
    EXPECT_EQ(MoneyPlayer::coinsCount, before + 14);
    EXPECT_EQ(TextOf("InstaText"), "+109");
    EXPECT_NEAR(UntilSceneChange(10), 6.0, 0.05);
    EXPECT_EQ(Scene(), 0);
    EXPECT_EQ(Settings::Get().GetInt(keys::kDetails), 25);  // capped
    EXPECT_EQ(CoinRecord(), "{\"coinsObject\":" + std::to_string(before + 14) + "}");
    EXPECT_FALSE(HasStars(53));
}

TEST_F(LevelEndTest, ForestLevelsBankFuelOnTheWayToTheMenu) {
    Load(58);
    Step();
    MoneyPlayer::DeltabenzinCount = 2;
    MoneyPlayer::DeltadetailsCount = 4;
    Controller()->LoadMainMenu();
    EXPECT_LT(UntilSceneChange(1), 0.1);
    EXPECT_EQ(Settings::Get().GetInt(keys::kBenzin, -1), 2);
    EXPECT_FALSE(Settings::Get().HasKey(keys::kDetails));
}

TEST_F(LevelEndTest, TryAgainRecordsStarsAndReplaysThisLevel) {
    Load(12);
    Step();
    Controller()->TryAgainProzedura();
    EXPECT_EQ(Stars(12), 0);
    EXPECT_EQ(Stars(13), 0);
    GameObject* before = Obj("GameManager");
    UntilSceneChange(1);  // the same index reloads: no index change to wait for
    Run(0.1);
    EXPECT_EQ(Scene(), 12);
    EXPECT_NE(Obj("GameManager"), before);

    // A dead player is replayed whatever nextLevel says.
    Load(12);
    Step();
    Comp<PlayerHealth>("Player")->TakeDamage(1000);
    Controller()->NextLevel();
    EXPECT_EQ(LevelController::nextLevel, 1);
    Run(0.2);
    EXPECT_EQ(Scene(), 12);
}

TEST_F(LevelEndTest, WithoutAnInterstitialObjectTheNextLevelStepLoadsNothing) {
    SetLevel(R"([{"name": "Interstitial Ad", "remove": true}])");
    Win(12, 15);
    Controller()->isEndLevel();
    Run(3);
    EXPECT_EQ(Scene(), 12);
    EXPECT_TRUE(Shown("YouSurvived"));
}

TEST_F(LevelEndTest, MenuLoadsOnceAndWaitsForAPressWhenItHasAPrompt) {
    SetLevel(R"([{"name": "GameManager", "components": [{"type": "MainMenu", "loadingScreen": "@Loading",
                  "pressAnyKey": "@PressAnyKey", "bar": "@Bar"}]},
                 {"name": "Loading", "active": false}, {"name": "PressAnyKey", "active": false},
                 {"name": "Bar", "components": [{"type": "Slider", "value": 0}]}])");
    Load(12);
    Step();
    EXPECT_EQ(MainMenu::loadLevel, 12);
    MainMenu* m = Comp<MainMenu>();
    m->LoadNextLevel();
    m->LoadNextLevel();  // the single-load guard
    m->LoadMainMenu();
    EXPECT_EQ(MainMenu::loadLevel, 13);
    EXPECT_TRUE(Shown("Loading"));
    Run(2);
    EXPECT_EQ(Scene(), 12);  // ready, but held until a press
    EXPECT_TRUE(Shown("PressAnyKey"));
    EXPECT_FLOAT_EQ(Comp<Slider>("Bar")->value, 0.9f);
    Press("Space");
    Step();
    EXPECT_EQ(Scene(), 13);
    EXPECT_EQ(MainMenu::loadLevel, 13);

    // A scene missing from the build list is reported and the guard is given back.
    std::vector<std::string> errors;
    LogSink old = SetLogSink([&](LogLevel l, const std::string&, const std::string& msg) {
        if (l == LogLevel::Error) errors.push_back(msg);
    });
    Comp<MainMenu>()->LoadThisLevel(99);
    SetLogSink(old);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("99"), std::string::npos) << errors[0];
    EXPECT_EQ(MainMenu::loadLevel, 13);
    EXPECT_TRUE(Comp<MainMenu>()->loadingOneTryOnly);
    Comp<MainMenu>()->LoadThisLevel(40);
    Run(0.5);
    Press("Return");
    Step();
    EXPECT_EQ(Scene(), 40);
}
