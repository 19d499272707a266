// The shop phase of the game's own scenes: Day_1 on a fresh save bought through its shop buttons,
// the fight bar putting the revolver in the hand, the victory saving the items for Day_2, whose
// restore leaves the coins where the saved record put them; a survival level starts empty and
// leaves the record alone.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "economy/money_player.h"
#include "inventory/equipment_manager.h"
#include "inventory/inventory.h"
#include "levels/count_enemy.h"
#include "levels/level_controller.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/scene_loader.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/ui/widgets.h"
#include "shared/level_table.h"
#include "shared/saved_keys.h"
#include "support/engine_test.h"

using namespace ls;

namespace {

class FirstDayTest : public lstest::GameAssetsTest {
  protected:
    static void Load(int level) { Engine::Get().LoadSceneNow(*Engine::Get().FindScene(level)); }
    /// Taps a visible control as a player would; false when it is not there to tap.
    static bool Tap(const std::string& name) {
        GameObject* o = Obj(name);
        Button* b = o ? o->GetComponent<Button>() : nullptr;
        if (!b || !b->AcceptsTap()) return false;
        b->Tap();
        return true;
    }
    static std::map<std::string, int> Carried() {
        std::map<std::string, int> out;
        if (Inventory* inv = Inventory::instance.Get())
            for (const CatalogueItem* it : inv->items) out[it->name] = inv->Count(it->name);
        return out;
    }
};

TEST_F(FirstDayTest, ShopFightAndTheNextDay) {
    Load(1);
    Frames(2);
    const int start = MoneyPlayer::coinsCount;
    ASSERT_EQ(start, MoneyPlayer::kFirstStartCoins);
    for (const char* b : {"BuyRevolver", "BuyRevolver", "BuyByta"}) ASSERT_TRUE(Tap(b)) << b;
    AudioSystem::Get().ClearEvents();
    ASSERT_TRUE(Tap("BuyByta"));
    EXPECT_EQ(Plays("buyWrong"), 1);
    EXPECT_EQ(Plays("buyOk"), 0);
    ASSERT_TRUE(Tap("ButtonReady"));
    Frames(60 * 6);
    EXPECT_EQ(MoneyPlayer::coinsCount, start - 15 - 15 - 5);
    EXPECT_EQ(Carried(), (std::map<std::string, int>{{"Revolver", 12}, {"Byta", 1}}));

    ASSERT_TRUE(Tap("FightSlot (1)"));
    Frames(1);
    EXPECT_TRUE(Shown("RevolverInHand"));
    EXPECT_EQ(EquipmentManager::instance()->InHand(), "Revolver");

    // The victory, then the next-level control as the victory panel offers it.
    CountEnemy::enemyCount = levels::KillTargetOf(1);
    Frames(60 * 6);
    ASSERT_TRUE(Shown("YouSurvived"));
    Engine::Get().FindObjectOfType<LevelController>()->isEndLevel();
    const int saved = MoneyPlayer::coinsCount;
    // The loading screen waits for a key before the next day runs.
    for (int i = 0; i < 600 && Engine::Get().activeScene().buildIndex == 1; ++i) {
        Input::Get().BeginFrame();
        if (Shown("PressAnyKey")) Input::Get().InjectKey("Space", true);
        Engine::Get().Frame(1.0f / 60);
        Input::Get().InjectKey("Space", false);
    }
    ASSERT_EQ(Engine::Get().activeScene().buildIndex, 2);
    Frames(2);
    EXPECT_EQ(MoneyPlayer::coinsCount, saved);
    EXPECT_EQ(Carried(), (std::map<std::string, int>{{"Revolver", 12}, {"Byta", 1}}));

    // A survival level: nothing carried, the record as the house days left it.
    const std::string record = Settings::Get().GetString(keys::kItemsSaveObject);
    Load(51);
    Frames(2);
    EXPECT_TRUE(Carried().empty());
    EXPECT_EQ(Settings::Get().GetString(keys::kItemsSaveObject), record);
}

}  // namespace
