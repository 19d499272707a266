// The inventory screen through the engine: a small scene with the inventory, a grid of ten slots,
// the bag and its tip box. Purchases go through the inventory's own rules, taps through the
// slots' buttons as the scene binds them.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>

#include "economy/money_player.h"
#include "inventory/equipment_manager.h"
#include "inventory/inventory.h"
#include "inventory/ui/bag_inventory_scale.h"
#include "inventory/ui/inventory_slot.h"
#include "inventory/ui/open_slots.h"
#include "inventory/ui/shop_table.h"
#include "inventory/ui/tips_in_inventory.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/scene_loader.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/render/shape_art.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "shared/level_counters.h"
#include "support/engine_test.h"

using namespace ls;
namespace fs = std::filesystem;

namespace {

const std::string kAssets = LS_SOURCE_ASSET_DIR;

// Ten slots "Slot (n)" with an icon "Icon (n)" and a hidden remove button "Remove (n)", bound as the
// house scenes bind theirs.
std::string Slots() {
    // The delimiter x is needed because names such as "Slot (#)" contain a closing parenthesis
    // followed by a quote, which would end a plain raw string early.
    const std::string slot = R"x({"name":"Slot (#)","components":[
          {"type":"RectTransform","sizeDelta":[112,112]},
          {"type":"Button","onClick":[{"target":"@Slot (#)","call":"InventorySlot.UseItem"},
                                      {"target":"@Slot (#)","call":"InventorySlot.UnActiveRemButton"}]},
          {"type":"InventorySlot","icon":"@Icon (#)","remBut":"@Remove (#)"}],"children":[
          {"name":"Icon (#)","components":[{"type":"RectTransform","sizeDelta":[72,72]},{"type":"Image"}]},
          {"name":"Remove (#)","active":false,"components":[{"type":"RectTransform"},{"type":"Image"},
            {"type":"Button","onClick":[{"target":"@Slot (#)","call":"InventorySlot.RemoveItemFromInventory"}]}]}]})x";
    std::string s;
    // Objects are joined with commas placed before each slot but the first, so the result drops
    // straight into a "children" array. The last round turns "Icon (#)" into "Icon (10)".
    for (int n = 1; n <= 10; ++n) {
        std::string one = slot;
        // Replaces one '#' per round until find reports none. The digits put in contain no '#', so
        // the loop ends.
        for (size_t at; (at = one.find('#')) != std::string::npos;) one.replace(at, 1, std::to_string(n));
        s += (n > 1 ? "," : "") + one;
    }
    return s;
}

// Fixture that writes a scene to a temporary folder, loads it and runs one step, so each test
// starts with an empty inventory grid and a known balance. The helpers look objects up by the
// names given in that scene; a name that is not there would be dereferenced as null.
class InventoryScreenTest : public lstest::EngineTest {
  protected:
    void SetUp() override {
        ResetWorld();
        // These are the same three names that the scene's AudioManager lists below, and the bag
        // test counts plays of one of them.
        lstest::AddSilentClips({"bagOpen", "buyOk", "buyWrong"});
        Engine::Get().LoadBuildList(kAssets);
        // Process id and test name together keep test processes running side by side out of each
        // other's folders.
        dir_ = fs::temp_directory_path() / ("ls_invui_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A folder left over from an earlier run with the same process id is cleared first, so no
        // old files mix in.
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        // The stream is a temporary that closes at the end of this statement, so the file is
        // complete on disk before LoadSceneFile reads it.
        std::ofstream(dir_ / "screen.json") << R"({"version":1,"objects":[
          {"name":"GameManager","components":[{"type":"MoneyPlayer"},{"type":"Inventory","shop":"@Shop"},{"type":"EquipmentManager"}]},
          {"name":"AudioManager","components":[{"type":"AudioManager","sounds":[{"name":"bagOpen"},{"name":"buyOk"},{"name":"buyWrong"}]}]},
          {"name":"Shop"},
          {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
            {"name":"Grid","components":[{"type":"RectTransform"},{"type":"InventoryUI"}],"children":[)" +
                                                   Slots() + R"(]},
            {"name":"Bag","components":[{"type":"RectTransform","sizeDelta":[150,150]},
              {"type":"Button","onClick":[{"target":"@Bag","call":"BagInventoryScale.StopScale"},{"target":"@Bag","call":"TipsInInventory.StartTips"}]},
              {"type":"BagInventoryScale"},{"type":"TipsInInventory","tipsText":"@TipsText","tipsBox":"@TipsBox"}]},
            {"name":"TipsBox","active":false,"children":[{"name":"TipsText","components":[{"type":"RectTransform"},{"type":"Text"}]}]}]}]})";
        Engine::Get().LoadSceneFile((dir_ / "screen.json").string());
        Step();
        // Set after the load and the first step, so the balance is 500 whatever the components did
        // to it while starting.
        MoneyPlayer::coinsCount = 500;
    }
    void TearDown() override {
        EngineTest::TearDown();
        fs::remove_all(dir_);
    }

    static void Tap(const std::string& name) { Obj(name)->GetComponent<Button>()->Tap(); }
    static InventorySlot* Slot(int n) {
        return Obj("Slot (" + std::to_string(n) + ")")->GetComponent<InventorySlot>();
    }
    // The Image sits on a child object of the slot, so its enabled flag and sprite are read there
    // and not on the slot itself.
    static UiImage* Icon(int n) { return Obj("Icon (" + std::to_string(n) + ")")->GetComponent<UiImage>(); }
    static bool RemoveShown(int n) { return Obj("Remove (" + std::to_string(n) + ")")->activeSelf(); }
    // Pressable is separate from shown: a filled slot has an interactable remove button even while
    // that button's object is still inactive.
    static bool RemovePressable(int n) {
        return Obj("Remove (" + std::to_string(n) + ")")->GetComponent<Button>()->interactable;
    }
    // Valid only while a scene with an Inventory is loaded, which SetUp takes care of.
    static Inventory& Inv() { return *Inventory::instance.Get(); }
    // Hands the catalogue row straight to Inventory::Add, so no shop card takes part in these
    // purchases.
    static void Buy(const std::string& item) { Inv().Add(ItemCatalogue::Game().Get(item)); }
    fs::path dir_;
};

// No step runs between the purchases and the checks, so the slots have to be refreshed within Add
// and Remove themselves.
TEST_F(InventoryScreenTest, GridShowsTheListInOrderOfAdditionAndEmptiesTheRest) {
    Buy("Revolver");
    Buy("Byta");
    Buy("Granade");
    const char* shown[] = {"Revolver", "Byta", "Granade"};
    for (int n = 1; n <= 10; ++n) {
        SCOPED_TRACE("slot " + std::to_string(n));
        if (n <= 3) {
            // ASSERT ends the test here on an empty slot, since the next line dereferences the
            // item.
            ASSERT_NE(Slot(n)->item, nullptr);
            EXPECT_EQ(Slot(n)->item->name, shown[n - 1]);
            EXPECT_TRUE(Icon(n)->enabled());
            EXPECT_EQ(Icon(n)->sprite, ItemCatalogue::Game().Get(shown[n - 1]).icon);
            EXPECT_TRUE(RemovePressable(n));
        } else {
            EXPECT_EQ(Slot(n)->item, nullptr);
            EXPECT_FALSE(Icon(n)->enabled());
            EXPECT_FALSE(RemovePressable(n));
        }
    }
    // Taken out in the middle: the later entries move up one slot.
    Inv().Remove(ItemCatalogue::Game().Get("Byta"));
    // The list was Revolver, Byta, Granade. Without Byta it has two entries, so Granade moves from
    // slot 3 to slot 2 and slot 3 becomes empty.
    EXPECT_EQ(Slot(2)->item->name, "Granade");
    EXPECT_EQ(Slot(3)->item, nullptr);
}

TEST_F(InventoryScreenTest, IconPicturesAboveFortyFivePixelsShowAtTwoThirds) {
    // The sprite library is shared by the whole process, so its folder is remembered here and put
    // back at the end. The checks in between are EXPECTs, which let the test go on to that last
    // line after a failure.
    const std::string before = SpriteLibrary::Instance().Directory();
    fs::create_directories(dir_ / "sprites");
    // Picture size in pixels, then the size the icon must get. One side above 45 is enough to
    // shrink both: 30 by 46 becomes 20 by about 30.67, while 45 by 45 is exactly on the limit and
    // stays.
    struct Case {
        const char* sprite;
        float w, h, shownW, shownH;
    } cases[] = {{"wide", 90, 60, 60, 40},
                 {"small", 45, 45, 45, 45},
                 {"tall", 30, 46, 20, 46 / 1.5f},
                 {"item", 135, 135, 90, 90}};
    for (const Case& c : cases) {
        // Sprite files give their size in units, so the pixel sizes are divided by the slot's own
        // pixels-per-unit constant.
        std::ofstream(dir_ / "sprites" / (std::string(c.sprite) + ".json"))
            << R"({"version":1,"size":[)" << c.w / InventorySlot::kIconPixelsPerUnit << ","
            << c.h / InventorySlot::kIconPixelsPerUnit
            << R"(],"parts":[{"name":"p","shapes":[{"type":"circle","center":[0,0],"radius":0.1,"fill":"#ffffff"}]}]})";
    }
    SpriteLibrary::Instance().SetDirectory((dir_ / "sprites").string());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sprite);
        CatalogueItem row;
        row.name = c.sprite;
        row.icon = c.sprite;
        // The row is made by hand and given to the slot directly, because these sprites belong to
        // no catalogue item.
        Slot(1)->AddItem(row);
        Vec2 size = Obj("Icon (1)")->GetComponent<RectTransform>()->sizeDelta;
        EXPECT_NEAR(size.x, c.shownW, 0.01);
        EXPECT_NEAR(size.y, c.shownH, 0.01);
    }
    SpriteLibrary::Instance().SetDirectory(before);
}

// Removing an item and losing its count are different things: the entry leaves the list, but the
// number stays and the next purchase adds to it.
TEST_F(InventoryScreenTest, ShopPhaseRemoveButtonTakesTheItemOutAndKeepsItsCounter) {
    ASSERT_TRUE(ShopPhaseFlag::shopCanRemoveButton);  // the slots opened the shop phase
    Buy("Revolver");
    Buy("Byta");
    ASSERT_EQ(Inv().Count("Revolver"), 6);

    // Each tap on a filled slot flips its remove button. Three taps therefore leave it shown
    // before it is pressed itself.
    Tap("Slot (1)");
    EXPECT_TRUE(RemoveShown(1));
    Tap("Slot (1)");  // a second tap hides it again
    EXPECT_FALSE(RemoveShown(1));
    Tap("Slot (1)");
    Tap("Remove (1)");
    EXPECT_FALSE(RemoveShown(1));
    EXPECT_FALSE(Inv().Contains("Revolver"));
    EXPECT_EQ(Slot(1)->item->name, "Byta");
    // Contains is already false here while Count still gives 6.
    EXPECT_EQ(Inv().Count("Revolver"), 6);
    Buy("Revolver");  // bought again, it goes on from its counter
    // 6 kept from the first purchase plus 6 from this one. The item is appended anew, so it now
    // stands behind Byta in slot 2.
    EXPECT_EQ(Inv().Count("Revolver"), 12);
    EXPECT_EQ(Slot(2)->item->name, "Revolver");

    // A shown remove button goes away by itself after 2 s.
    Tap("Slot (2)");
    // 1.9 s is just short of the limit and the further 0.2 s makes 2.1 s, so the check brackets
    // the 2 s without depending on an exact frame.
    Run(1.9);
    EXPECT_TRUE(RemoveShown(2));
    Run(0.2);
    EXPECT_FALSE(RemoveShown(2));

    // An empty slot offers nothing.
    Tap("Slot (5)");
    EXPECT_FALSE(RemoveShown(5));
}

// The same slot button serves both phases. With the shop flag off, a tap equips the item and
// leaves the remove button hidden.
TEST_F(InventoryScreenTest, FightTapPutsTheSlotsItemInTheHand) {
    Buy("Revolver");
    Buy("Byta");
    ShopPhaseFlag::shopCanRemoveButton = false;  // the ready control
    Tap("Slot (2)");
    EXPECT_EQ(EquipmentManager::infoItem, "Byta");
    EXPECT_FALSE(RemoveShown(2));
    Tap("Slot (1)");
    EXPECT_EQ(EquipmentManager::infoItem, "Revolver");
    Tap("Slot (3)");  // empty: the hand stays as it is
    EXPECT_EQ(EquipmentManager::infoItem, "Revolver");
}

TEST_F(InventoryScreenTest, BagPulsesUntilOpenedThenShowsATip) {
    auto* bag = Obj("Bag");
    // Both start outside the expected range, so the first sample replaces them.
    float lo = 10, hi = 0;
    for (int i = 0; i < 5 * 60; ++i) {
        Step();
        lo = std::min(lo, bag->localScale.x);
        hi = std::max(hi, bag->localScale.x);
        ASSERT_EQ(bag->localScale.x, bag->localScale.y);
    }
    EXPECT_GE(lo, 0.7f - 1e-4f);
    EXPECT_LE(hi, 0.9f + 1e-4f);
    // The allowed range from 0.7 to 0.9 is 0.2 wide, so more than three quarters of it must be
    // covered. A bag standing still would pass the two limits above but not this.
    EXPECT_GT(hi - lo, 0.15f);  // a full swing in five seconds
    // The rect's size follows the scale as well: at a scale of 0.8 the width of 150 becomes 120.
    EXPECT_NEAR(bag->GetComponent<RectTransform>()->sizeDelta.x, 150 * bag->localScale.x, 0.01);

    // A fixed seed makes the tip drawn by the tap the same in each run.
    Random::Seed(7);
    // The scene binds two calls to this button, StopScale and then StartTips, so one tap ends the
    // pulse and opens the tip box.
    Tap("Bag");
    auto* tips = bag->GetComponent<TipsInInventory>();
    EXPECT_EQ(Plays("bagOpen"), 1);
    EXPECT_GE(tips->numberCase, 1);
    EXPECT_LE(tips->numberCase, 29);
    EXPECT_TRUE(Obj("TipsBox")->activeSelf());
    EXPECT_EQ(Obj("TipsText")->GetComponent<Text>()->text, ShopTable::Game().Tip(tips->numberCase));
    Run(1);
    // 0.8 is the middle of the pulse range. Finding exactly that a second later shows that the bag
    // has come to rest.
    EXPECT_FLOAT_EQ(bag->localScale.x, 0.8f);
    EXPECT_FLOAT_EQ(bag->localScale.y, 0.8f);
}

TEST_F(InventoryScreenTest, TipCasesShowTheirTexts) {
    auto* tips = Obj("Bag")->GetComponent<TipsInInventory>();
    const std::string wheel = "Once a day you can win a wheel of fortune prize in main menu.";
    // These five numbers share one text. 26 lies between them but has its own, so the group is not
    // a plain range.
    for (int c : {22, 23, 24, 25, 27}) {
        tips->ShowTip(c);
        EXPECT_EQ(Obj("TipsText")->GetComponent<Text>()->text, wheel) << c;
    }
    tips->ShowTip(26);
    EXPECT_EQ(tips->forTips, "Do quests and get rewards.");
    tips->ShowTip(28);
    EXPECT_EQ(tips->forTips, "You can buy a cool outfit at the zombie store.");
    tips->ShowTip(1);
    EXPECT_EQ(tips->forTips, "Zombies are slow but very dangerous.");
    // The count matches the upper limit of 29 that the bag test allows for a drawn tip, so each
    // number in that range has a text to show.
    EXPECT_EQ(ShopTable::Game().TipCount(), 29);
    for (int c = 1; c <= 29; ++c) EXPECT_FALSE(ShopTable::Game().Tip(c).empty()) << c;
}

}  // namespace
