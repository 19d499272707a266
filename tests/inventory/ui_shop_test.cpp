// The shop of the house days: the game's own scenes with their cards built from the shop table,
// the slots the saved level opens, purchases through the cards' buttons and scripted taps, and the
// fight bar showing what was bought.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>

#include "app/options.h"
#include "app/runner.h"
#include "economy/money_player.h"
#include "inventory/equipment_manager.h"
#include "inventory/inventory.h"
#include "inventory/ui/inventory_slot.h"
#include "inventory/ui/open_slots.h"
#include "inventory/ui/shop_slots.h"
#include "inventory/ui/shop_table.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/scene_loader.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/ui/widgets.h"
#include "shared/saved_keys.h"
#include "support/engine_test.h"

using namespace ls;
namespace fs = std::filesystem;

namespace {

const std::string kAssets = LS_SOURCE_ASSET_DIR;

// Fixture for tests on the game's own assets, with a temporary folder for the tables, scenes,
// scripts and reports that single tests write. Tests load a scene, let frames pass, tap buttons by
// object name and read the results from the cards' texts and the inventory.
class ShopTest : public lstest::GameAssetsTest {
  protected:
    void SetUp() override {
        GameAssetsTest::SetUp();
        dir_ = fs::temp_directory_path() / ("ls_shop_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override {
        GameAssetsTest::TearDown();
        // Removed only after the base class has torn down, so nothing in the folder disappears
        // while the engine is still being closed.
        fs::remove_all(dir_);
    }
    static void Load(const std::string& scene) { LoadScene(scene); }
    static void Tap(const std::string& name) { Obj(name)->GetComponent<Button>()->Tap(); }
    /// The text of "Object/child/...".
    static std::string TextOf(const std::string& path) {
        const size_t slash = path.find('/');
        GameObject* o = Obj(path.substr(0, slash));
        if (o && slash != std::string::npos) o = o->Find(path.substr(slash + 1));
        return o ? o->GetComponent<Text>()->text : "<missing " + path + ">";
    }
    // Unlike TextOf this has no check for a missing object, so the card must exist in the loaded
    // scene.
    static std::string CounterOf(const std::string& card) {
        return Obj(card)->Find("Counter/CounterText")->GetComponent<Text>()->text;
    }
    /// Weapon cards shown, in slot order.
    static std::vector<std::string> OpenWeapons() {
        std::vector<std::string> out;
        for (const ShopEntry& e : ShopTable::Game().slots)
            if (Shown("Buy" + e.item->name)) out.push_back(e.item->name);
        return out;
    }

    fs::path dir_;
};

TEST_F(ShopTest, TableSellsEveryPricedItemOnceAndOpensAtMostItsSlots) {
    const ShopTable& t = ShopTable::Game();
    std::set<std::string> sold;
    // Both lists feed one set, so an item sold twice is caught within a list as well as across the
    // two. The insert reports false for a name already there.
    for (const auto* list : {&t.slots, &t.openCards})
        for (const ShopEntry& e : *list) EXPECT_TRUE(sold.insert(e.item->name).second) << e.item->name;
    for (const CatalogueItem& it : ItemCatalogue::Game().Items())
        if (it.kind != ItemKind::Empty) {
            // The reverse check: no catalogue item other than those of kind Empty may be left out
            // of the shop.
            EXPECT_TRUE(sold.count(it.name)) << it.name << " is not on sale";
        }
    for (const ShopEntry& e : t.slots) {
        EXPECT_GT(e.item->coins, 0) << e.item->name << ": a weapon slot sells for coins";
        EXPECT_GT(e.opensAt, 0) << e.item->name << " never opens";
    }
    EXPECT_EQ(t.slots[0].item->name, "Byta");
    EXPECT_EQ(t.slots[1].item->name, "Revolver");
    EXPECT_EQ(t.slots.back().item->name, "Pushka");
    // The index counts from zero and names the last open slot: level 1 gives 5, which is the six
    // cards seen on day 1.
    EXPECT_EQ(t.UnlockIndex(1), 5);
    EXPECT_EQ(t.UnlockIndex(50), 75);
    // Levels outside 1 to 50 fall back to index 0, so just the first slot is open.
    EXPECT_EQ(t.UnlockIndex(0), 0);
    EXPECT_EQ(t.UnlockIndex(51), 0);
}

// Each case spoils one thing in the slots list and leaves the rest of the table valid, so the
// error can come only from that row.
TEST_F(ShopTest, BadShopTableIsRefusedNamingTheRow) {
    // The slots array to load, and a piece of the message it must raise. Armor is also in the open
    // list written below, and the error names that second listing, card 1, because the slots are
    // read first.
    struct Case {
        const char* slots;
        const char* message;
    } cases[] = {
        {R"([{"name":"Bazooka","title":"B"}])", "slot 1 'Bazooka': field 'name': 'Bazooka' is not an item"},
        {R"([{"name":"Byta","title":"Bat"},{"name":"Armor","title":"Armour"}])",
         "card 1 'Armor': field 'name': 'Armor' is on sale already"},
        {R"([{"name":"Byta","title":"Bat","darkDaysOnly":true}])", "field 'darkDaysOnly'"},
        {R"([{"name":"Byta"}])", "field 'title'"},
    };
    // A full table of 50 levels, so that no case is refused over the unlock list instead.
    std::string unlock = "[";
    for (int l = 1; l <= 50; ++l)
        unlock += std::string(l > 1 ? "," : "") + R"({"level":)" + std::to_string(l) + R"(,"lvlX":0})";
    unlock += "]";
    for (const Case& c : cases) {
        std::ofstream(dir_ / "shop.json")
            << R"({"version":1,"slots":)" << c.slots << R"(,"open":[{"name":"Armor","title":"A"}],"unlock":)"
            << unlock << "}";
        try {
            // Tips and catalogue are the game's real ones; only the shop file is replaced.
            ShopTable::Load((dir_ / "shop.json").string(), kAssets + "/data/tips.json",
                            ItemCatalogue::Game());
            // Reached only when Load did not throw, which makes an accepted bad table a failure.
            ADD_FAILURE() << c.slots << " was accepted";
        } catch (const ContentError& e) {
            // The message must name the fault and, in the next check, the file it was found in.
            EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
            EXPECT_NE(std::string(e.what()).find("shop.json"), std::string::npos) << e.what();
        }
    }
}

// A small scene with eight locked and eight weapon slots stands in for the shop, so the effect of
// the saved level can be checked slot by slot.
TEST_F(ShopTest, SavedLevelOpensItsWeaponSlots) {
    std::string objs;
    for (int i = 1; i <= 8; ++i) {
        // Weapon slots start inactive and locks active, so an open slot shows that OpenSlots
        // changed both. The trailing comma is valid because the Shop object follows.
        objs += R"({"name":"L)" + std::to_string(i) + R"("},{"name":"W)" + std::to_string(i) +
                R"(","active":false},)";
    }
    std::string refsL, refsW;
    for (int i = 1; i <= 8; ++i) {
        // Both lists are built in the same order, so the same index in shopSlot and weaponSlot
        // means the same place.
        refsL += std::string(i > 1 ? "," : "") + "\"@L" + std::to_string(i) + "\"";
        refsW += std::string(i > 1 ? "," : "") + "\"@W" + std::to_string(i) + "\"";
    }
    std::ofstream(dir_ / "slots.json") << R"({"version":1,"objects":[)" << objs
                                       << R"({"name":"Shop","components":[{"type":"OpenSlots","shopSlot":[)"
                                       << refsL << R"(],"weaponSlot":[)" << refsW << "]}]}]}";
    // Level 1 has index 5 and opens six. Level 40 reaches past the scene's eight slots and opens
    // just those. 51 and -2 are out of range and open one, the same as having no saved level.
    struct Case {
        int savedLevel;  // 0: no saved level
        int open;
    } cases[] = {{0, 1}, {1, 6}, {2, 7}, {3, 8}, {40, 8}, {51, 1}, {-2, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE("saved level " + std::to_string(c.savedLevel));
        // Clears the level of the previous round, so that the case with 0 really runs without the
        // key.
        Settings::Get().DeleteAll();
        if (c.savedLevel) Settings::Get().SetInt(keys::kLevel, c.savedLevel);
        Engine::Get().LoadSceneFile((dir_ / "slots.json").string());
        Frames(1);
        for (int i = 1; i <= 8; ++i) {
            // The two checks are exact opposites: each place shows either its weapon or its lock.
            EXPECT_EQ(Shown("W" + std::to_string(i)), i <= c.open) << "weapon slot " << i;
            EXPECT_EQ(Shown("L" + std::to_string(i)), i > c.open) << "locked slot " << i;
        }
        // The component keeps the saved number as it was read, even 51 or -2, although the slots
        // are opened by the fallback.
        EXPECT_EQ(Obj("Shop")->GetComponent<OpenSlots>()->lvlCurrent, c.savedLevel);
    }
}

// Follows one shop visit from the opened cards through purchases and a refusal into the fight, so
// later checks build on the purchases made before them.
TEST_F(ShopTest, DayOneOpensTheFirstSixSlotsAndSellsThroughItsCards) {
    Load("Day_1");
    Frames(2);
    const std::vector<std::string> first6 = {"Byta", "Revolver", "Swatter", "Rolling", "ShotGun", "Bottle"};
    EXPECT_EQ(OpenWeapons(), first6);
    for (const char* always : {"BuyAptechka", "BuyPills", "BuyGodsSword", "BuyArmor", "BuyTimer"})
        EXPECT_TRUE(Shown(always)) << always;
    EXPECT_EQ(Obj("BuyFlare"), nullptr);  // flares are sold on dark days
    // Six slots are open, so lock 7 is the first one shown and it names the day that opens it.
    EXPECT_TRUE(Shown("ShopLock (7)"));
    EXPECT_FALSE(Shown("ShopLock (6)"));
    EXPECT_EQ(TextOf("ShopLock (7)/DayText"), "DAY 2");
    EXPECT_EQ(TextOf("BuyRevolver/Title"), "Revolver");
    EXPECT_EQ(TextOf("BuyRevolver/CoinPrice/CoinText"), "15");
    EXPECT_EQ(TextOf("BuyRevolver/CrystalPrice/CrystalText"), "2");
    EXPECT_EQ(Obj("BuyRevolver")->Find("Icon")->GetComponent<UiImage>()->sprite, "icons/revolver");
    // The counter shows what the player would have after the next purchase: nothing is owned yet
    // and a purchase brings 6.
    EXPECT_EQ(CounterOf("BuyRevolver"), "x6");
    EXPECT_FALSE(Obj("BuyArmor")->Find("CoinPrice")->activeSelf());  // sold for crystals alone

    // Spending is measured against this balance instead of a fixed starting sum.
    const int coins = MoneyPlayer::coinsCount;
    Tap("BuyRevolver");
    Frames(1);
    EXPECT_EQ(CounterOf("BuyRevolver"), "x12");
    Tap("BuyRevolver");
    Tap("BuyByta");
    // Taken after the accepted purchases, so the difference counts just the refused second bat.
    const int wrongBefore = Plays("buyWrong");
    Tap("BuyByta");  // a second bat is refused
    Frames(1);
    EXPECT_EQ(Plays("buyWrong"), wrongBefore + 1);
    // Two revolver purchases at 15 and one bat at 5 make 35. The refused tap costs nothing.
    EXPECT_EQ(MoneyPlayer::coinsCount, coins - 15 - 15 - 5);
    EXPECT_EQ(Inventory::instance->Count("Revolver"), 12);
    // 12 are owned, so the card offers 18. The purchase below reaches that number and the card
    // changes to MAX.
    EXPECT_EQ(CounterOf("BuyRevolver"), "x18");
    EXPECT_EQ(CounterOf("BuyByta"), "OWNED");
    Tap("BuyRevolver");
    Frames(1);
    EXPECT_EQ(CounterOf("BuyRevolver"), "MAX");
    // Buying the revolver again raised its count without adding an entry, so it keeps slot 1 and
    // the bat has slot 2.
    EXPECT_EQ(Obj("InventorySlot (1)")->GetComponent<InventorySlot>()->item->name, "Revolver");
    EXPECT_EQ(Obj("InventorySlot (2)")->GetComponent<InventorySlot>()->item->name, "Byta");

    // The fight: the bar shows the same list and its slots put the item in the hand.
    Tap("ButtonReady");
    Frames(2);
    ASSERT_TRUE(Shown("FightSlot (1)"));
    EXPECT_EQ(Obj("FightSlot (1)")->GetComponent<InventorySlot>()->item->name, "Revolver");
    // Two different items were bought, so the third place of the bar is empty.
    EXPECT_EQ(Obj("FightSlot (3)")->GetComponent<InventorySlot>()->item, nullptr);
    Tap("FightSlot (2)");
    EXPECT_EQ(EquipmentManager::infoItem, "Byta");
    Tap("FightSlot (1)");
    EXPECT_EQ(EquipmentManager::infoItem, "Revolver");
    // In the fight a tap on a slot equips the item and must not bring up the shop's remove button.
    EXPECT_FALSE(Shown("RemoveButton (1)"));
}

// Day 40 still has locked slots and sells no flares, while day 47 has the whole table open and the
// flare card present.
TEST_F(ShopTest, LateAndDarkDaysOpenMoreSlots) {
    Load("Day_40");
    Frames(2);
    EXPECT_EQ(OpenWeapons().size(), 69u);
    EXPECT_EQ(Obj("BuyFlare"), nullptr);
    Load("Day_47");  // a dark day, every slot open
    Frames(2);
    EXPECT_EQ(OpenWeapons().size(), ShopTable::Game().slots.size());
    EXPECT_TRUE(Shown("BuyFlare"));
    EXPECT_FALSE(Shown("ShopLock (76)"));
}

// Runs the whole game from options and an input script and judges it by the report file, without
// touching objects in the scene.
TEST_F(ShopTest, ScriptedTapsBuyOnDayOne) {
    // Each line gives a time in seconds and a tap; a name with a space needs quotes. The second
    // bat tap is there to be refused, and the fight slot is tapped three seconds after the ready
    // button.
    std::ofstream(dir_ / "input.txt")
        << "0.5 tap BuyRevolver\n0.6 tap BuyRevolver\n0.7 tap BuyByta\n0.8 tap BuyByta\n"
           "1.0 tap ButtonReady\n4 tap \"FightSlot (1)\"\n";
    Options o;
    o.headless = true;
    o.scene = "Day_1";
    // Long enough for the last tap at 4 s to take effect before the run ends.
    o.seconds = 6;
    // An own save folder keeps saved progress from other runs out of the result.
    o.saveDir = (dir_ / "save").string();
    o.inputFile = (dir_ / "input.txt").string();
    o.reportFile = (dir_ / "report.json").string();
    // ASSERT, because the report read next is of use only after a successful run.
    ASSERT_EQ(RunGame(o), 0);
    nlohmann::json r = nlohmann::json::parse(std::ifstream(dir_ / "report.json"));
    // Starting from 500, the purchases leave 465 coins.
    EXPECT_EQ(r["coins"], 500 - 15 - 15 - 5);
    // Two revolver purchases of 6 give 12, and the bat counts once despite its two taps.
    EXPECT_EQ(r["inventory"], nlohmann::json({{"Revolver", 12}, {"Byta", 1}}));
    // The revolver was bought first, so it sits in fight slot 1, the one the script taps.
    EXPECT_EQ(r["equipped"], "RevolverInHand");
    EXPECT_EQ(r["equippedItem"], "Revolver");
}

}  // namespace
