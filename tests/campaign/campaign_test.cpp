// A game from its start, played as a player would on one save folder: a new game from the menu,
// then days 1 to 5 won one after the other by scripted players. Each buys in the shop, readies,
// fights through the real input, wins with stars and walks on to the next day, and the next day's
// shop opens with the items the previous day left. After day 3 the player goes back to the menu:
// its map shows days 1 to 4 open with the stars won, and continue opens day 4.
#include <filesystem>
#include <string>
#include <vector>

#include "campaign_fixture.h"
#include "levels/main_menu.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/scene_loader.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/ui/widgets.h"

using namespace ls;
namespace fs = std::filesystem;

namespace {

constexpr int kDays = 5;
constexpr int kMenuAfterDay = 3;

class CampaignTest : public lstest::CampaignRunTest {
  protected:
    std::string Scripted(const std::string& name) { return lstest::CampaignScripts() + "/" + name; }

    // The game's menu scene on the save folder `save`, in the engine as the game starts it, for
    // looking at what it shows.
    void OpenMenu(const fs::path& save) {
        const std::string assets = LS_SOURCE_ASSET_DIR;
        Engine::Get().Reset();
        SceneLoader::ClearCache();
        Input::Get().Reset();
        Time::SetTimeScale(1);
        ASSERT_TRUE(Settings::Get().Open(save.string()));
        Layers::Load(assets + "/data/layers.json");
        Engine::Get().LoadBuildList(assets);
        PhysicsSystem::Install();
        Engine::Get().LoadSceneNow(*Engine::Get().FindScene(0));
        Step();
    }
    void CloseMenu() {
        Engine::Get().Reset();
        UiSystem::Get().Reset();
        Settings::Get().Close();
    }
    void Step() {
        Input::Get().BeginFrame();
        Engine::Get().Frame(1.0f / 60);
    }
    static bool Shown(const std::string& name) {
        GameObject* o = Engine::Get().FindIncludingInactive(name);
        return o && o->activeInHierarchy();
    }
};

TEST_F(CampaignTest, ANewGameThenDaysOneToFiveWonOnOneSave) {
    const fs::path save = dir_ / "save";
    const std::string idle = Script("idle.txt", "# nothing tapped\n");

    nlohmann::json r = Run("", save, Scripted("new_game.txt"), 10);  // the menu: the game's first scene
    EXPECT_EQ(r["nextScene"], "Day_1");

    nlohmann::json left;
    std::vector<int> stars(kDays + 1, 0);
    for (int day = 1; day <= kDays; ++day) {
        const std::string scene = "Day_" + std::to_string(day);
        if (day > 1) {
            // The shop as it opens, on a copy so the look leaves the save alone.
            const fs::path peek = dir_ / "peek";
            fs::remove_all(peek);
            fs::copy(save, peek, fs::copy_options::recursive);
            EXPECT_EQ(Run(scene, peek, idle, 1)["inventory"], left) << scene;
        }
        char name[32];
        std::snprintf(name, sizeof name, "day_%02d.txt", day);
        r = Run(scene, save, Scripted(name), 120);
        EXPECT_EQ(r["outcome"], "victory") << scene;
        EXPECT_GE(r["stars"].get<int>(), 1) << scene;
        EXPECT_EQ(r["nextScene"], "Day_" + std::to_string(day + 1)) << scene;
        left = r["inventory"];
        stars[day] = r["stars"].get<int>();

        if (day != kMenuAfterDay) continue;
        // Back to the menu, on a copy: from the next day through the pause menu.
        const fs::path menu = dir_ / "menu";
        fs::remove_all(menu);
        fs::copy(save, menu, fs::copy_options::recursive);
        const std::string next = "Day_" + std::to_string(day + 1);
        EXPECT_EQ(Run(next, menu, Scripted("to_menu.txt"), 5)["nextScene"], MainMenu::kMenuScene);
        OpenMenu(menu);
        Engine::Get().FindIncludingInactive("MapButton")->GetComponent<Selectable>()->Tap();
        Step();
        for (int d = 1; d <= day + 1; ++d) {
            const std::string n = " " + std::to_string(d);
            EXPECT_TRUE(Shown("Button" + n)) << "day " << d << " is open";
            EXPECT_FALSE(Shown("Lock" + n)) << d;
            for (int s = 1; s <= 3; ++s) EXPECT_EQ(Shown("Star" + std::to_string(s) + n), s <= stars[d]) << d;
        }
        EXPECT_TRUE(Shown("Open " + std::to_string(day + 1)));  // played next, no stars yet
        EXPECT_TRUE(Shown("Lock " + std::to_string(day + 2)));
        CloseMenu();
        EXPECT_EQ(Run("", menu, Scripted("continue.txt"), 10)["nextScene"], next);
    }
}

}  // namespace
