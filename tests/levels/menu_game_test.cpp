// The shipped main menu played as a player would: a new game from a fresh save reaches day 1's
// fight, the map of a save shows its days, and the keyboard walks the menu.
#include <gtest/gtest.h>

#include "levels/menu/menu_keys.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/scene_loader.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/ui/widgets.h"
#include "shared/saved_keys.h"
#include "support/engine_test.h"

using namespace ls;

namespace {

class MenuGameTest : public lstest::GameAssetsTest {
  protected:
    void SetUp() override {
        GameAssetsTest::SetUp();
        Engine::Get().LoadSceneNow(*Engine::Get().FindScene(0));
        Step();
    }
    /// One frame, with `key` pressed in it (and let go after it).
    static void Step(const char* key = nullptr) {
        Input::Get().BeginFrame();
        if (key) Input::Get().InjectKey(key, true);
        Engine::Get().Frame(1.0f / 60);
        if (key) Input::Get().InjectKey(key, false);
    }
    // Waits for the loading gate, taps through it and returns the scene that then runs.
    std::string ThroughTheGate() {
        for (int i = 0; i < 120 && !Shown("PressAnyKey"); ++i) Step();
        EXPECT_TRUE(Shown("PressAnyKey"));
        Step("Space");
        Step();
        return Engine::Get().activeScene().name;
    }
};

}  // namespace

TEST_F(MenuGameTest, ANewGameFromAFreshSaveReachesDayOnesFight) {
    EXPECT_TRUE(Shown("SewerLocked"));  // no progress: the entrances are shut
    EXPECT_TRUE(Shown("ForestLocked"));
    Tap("PlayButton");
    EXPECT_FALSE(Shown("MenuGameNew"));  // nothing to continue: straight into day 1
    ASSERT_EQ(ThroughTheGate(), "Day_1");
    EXPECT_TRUE(Shown("DayCard"));
    EXPECT_TRUE(Shown("ShopScreen"));
    Run(2.1);
    EXPECT_FALSE(Shown("DayCard"));
    Tap("ButtonReady");
    for (int i = 0; i < 60 * 10 && !Shown("RespownObject"); ++i) Step();
    EXPECT_TRUE(Shown("RespownObject"));  // the fight is on
    EXPECT_EQ(Settings::Get().GetInt(keys::kLevel), 1);
}

TEST_F(MenuGameTest, TheMapOfASaveShowsItsDaysAndLoadsAnOpenOne) {
    Settings& s = Settings::Get();
    s.SetInt(keys::kLevel, 4);
    s.SetInt(keys::kFirstLevelPlayed, 1);
    for (int day = 1; day <= 3; ++day) s.SetInt(keys::LevelFood(day), day);
    s.SetInt(keys::LevelFood(4), 0);
    Engine::Get().LoadSceneNow(*Engine::Get().FindScene(0));
    Step();
    EXPECT_TRUE(Shown("SewerButton"));
    Tap("MapButton");
    EXPECT_TRUE(Shown("Star1 1"));
    EXPECT_FALSE(Shown("Star2 1"));
    EXPECT_TRUE(Shown("Star3 3"));
    EXPECT_TRUE(Shown("Open 4"));
    EXPECT_TRUE(Shown("Lock 5"));
    EXPECT_TRUE(Shown("Lock 50"));
    Tap("Button 2");
    EXPECT_EQ(ThroughTheGate(), "Day_2");
}

TEST_F(MenuGameTest, TheKeyboardWalksTheMenuAndEscapeClosesWhatItOpened) {
    Settings::Get().SetInt(keys::kLevel, 9);
    Settings::Get().SetInt(keys::kFirstLevelPlayed, 1);
    Engine::Get().LoadSceneNow(*Engine::Get().FindScene(0));
    Step();
    auto* keys = Obj("GameManager")->GetComponent<MenuKeys>();
    Step("Down");
    EXPECT_EQ(keys->Focused(), Obj("PlayButton")->GetComponent<Selectable>());
    EXPECT_TRUE(Shown("FocusFrame"));
    Step("Down");
    EXPECT_EQ(keys->Focused(), Obj("MapButton")->GetComponent<Selectable>());
    Step("Return");
    Step();
    ASSERT_TRUE(Shown("LevelMap"));
    Step("Right");  // the map's first day is highlighted first
    EXPECT_EQ(keys->Focused(), Obj("Button 1")->GetComponent<Selectable>());
    Step("Escape");
    EXPECT_FALSE(Shown("LevelMap"));
    Step("Down");
    Step("Return");  // PLAY with a save: the continue question
    Step();
    ASSERT_TRUE(Shown("MenuGameNew"));
    Step("Escape");
    EXPECT_FALSE(Shown("MenuGameNew"));
    EXPECT_EQ(Engine::Get().activeScene().buildIndex, 0);
}
