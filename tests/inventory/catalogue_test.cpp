// The item catalogue: the game's table read through the loader, the lookups the inventory, the
// hand and the shop make, bad rows refused with the file and the row named, and --items.
#include "inventory/catalogue/catalogue.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "app/runner.h"
#include "platform/core/data_table.h"
#include "platform/core/log.h"
#include "platform/render/shape_art.h"

using namespace ls;
namespace fs = std::filesystem;

namespace {

// Returns a reference, not a copy, so the tests below can compare row addresses with what the
// lookups return.
const ItemCatalogue& Game() {
    return ItemCatalogue::Game();
}

TEST(Catalogue, GameTableHoldsEveryItemWithItsRules) {
    const ItemCatalogue& c = Game();
    ASSERT_EQ(c.size(), 85u);  // 84 items and the empty slot
    int stackable = 0, canBuy = 0, chargeDisplays = 0;
    for (const CatalogueItem& it : c.Items()) {
        // The empty slot is a row of the table too, but it has no held object to look up, so the
        // item checks and the three counts leave it out.
        if (it.kind == ItemKind::Empty) continue;
        stackable += it.Stackable();
        canBuy += !it.canBuyFlag.empty();
        chargeDisplays += !it.chargeDisplay.empty();
        // Compares addresses, not names: the lookup must give back this very row. If two rows
        // shared a held object, one of them would fail here.
        EXPECT_EQ(c.FindByHeld(it.held), &it) << it.name;
        // Either price is enough. Armor and GodsSword cost 0 coins, so they pass only through
        // their crystal price.
        EXPECT_TRUE(it.coins > 0 || it.crystals > 0) << it.name << " is sold for nothing";
        // The cap may equal the amount, as for Byta with 1 and 1, but a lower cap could not hold
        // even one purchase.
        EXPECT_GE(it.cap, it.amount) << it.name;
    }
    EXPECT_EQ(stackable, 45);
    EXPECT_EQ(canBuy, 47);  // the stackable items, the beer and the glass
    EXPECT_EQ(chargeDisplays, 8);

    // Expected values for one item, in the order of the initialisers below. single and sets are
    // separate rules: Beer is single, yet its purchase adds 100 to the counter instead of setting
    // it.
    struct Row {
        const char* name;
        const char* held;
        ItemKind kind;
        const char* counter;
        int amount, cap;
        bool single, sets;
        int coins;
    };
    // A sample that covers items which set their counter and items which add to it. ShotGun, for
    // instance, adds 2 a purchase up to 12, which is six purchases from an empty counter.
    const Row rows[] = {
        {"Byta", "Byta1InHand", ItemKind::Melee, "bytaCount", 1, 1, true, true, 5},
        {"Plane", "Plane1InHand", ItemKind::Throwable, "planeCount", 1, 3, false, false, 40},
        {"VonGranata", "VonGranata1InHand", ItemKind::Throwable, "vonGranataCount", 1, 3, false, false, 35},
        {"BananaTrap", "BananaTrapInHand11", ItemKind::Trap, "bananaTrapCount", 1, 1, true, true, 15},
        {"ShotGun", "ShotgunInHand", ItemKind::Firearm, "shotgunCount", 2, 12, false, false, 10},
        {"Trap", "TrapInHand", ItemKind::Trap, "bearTrapCount", 1, 1, true, true, 10},
        {"Granade", "GranadeInHand", ItemKind::Throwable, "granateCount", 1, 3, false, false, 15},
        {"Firecracker", "FirecrackerInHand", ItemKind::Device, "firecrackerCount", 1, 1, true, true, 30},
        {"FireAxe", "FireAxeInHand", ItemKind::Melee, "fireaxeCount", 1, 1, true, true, 40},
        {"Woodplank", "WoodplankInHand", ItemKind::Melee, "woodPlankCount", 1, 1, true, true, 15},
        {"Ak47", "Ak47InHand", ItemKind::Firearm, "ak47Count", 30, 120, false, false, 45},
        {"LaserPushka", "LaserPushkaInHand", ItemKind::Firearm, "laserPushkaCount", 100, 300, false, false,
         100},
        {"Saw", "SawInHand", ItemKind::Tool, "sawCount", 100, 300, false, false, 45},
        {"Ognemet", "OgnemetInHand", ItemKind::Sprayer, "ognemetCount", 100, 300, false, false, 120},
        {"Beer", "BeerInHand", ItemKind::Tool, "beerCount", 100, 100, true, false, 55},
        {"Glass", "GlassInHand", ItemKind::Tool, "glassCount", 100, 100, true, false, 45},
        {"Aptechka", "AptechkaInHand", ItemKind::Consumable, "aptechkaCount", 1, 3, false, false, 75},
        {"Armor", "ArmorInHand", ItemKind::Consumable, "armorCount", 1, 1, true, true, 0},
        {"GodsSword", "GodsSwordInHand", ItemKind::Melee, "", 1, 1, true, true, 0},
        {"Pushka", "PushkaInHand", ItemKind::Firearm, "pushkaCount", 1, 8, false, false, 200},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Get throws on an unknown name, as the Bazooka check below shows, so a missing row fails
        // the test here and the fields after it are never read from nothing.
        const CatalogueItem& it = c.Get(r.name);
        EXPECT_EQ(it.held, r.held);
        EXPECT_EQ(it.kind, r.kind);
        EXPECT_EQ(it.counter, r.counter);
        EXPECT_EQ(it.amount, r.amount);
        EXPECT_EQ(it.cap, r.cap);
        EXPECT_EQ(it.single, r.single);
        EXPECT_EQ(it.setsCounter, r.sets);
        EXPECT_EQ(it.coins, r.coins);
    }
    // Names are exact: the held object's spelling is not the item's.
    EXPECT_EQ(c.Find("Shotgun"), nullptr);
    // The item is ShotGun but its held object is ShotgunInHand, so a held name built from the
    // item's name finds nothing.
    EXPECT_EQ(c.FindByHeld("ShotGunInHand"), nullptr);
    EXPECT_EQ(c.FindByHeld("ShotgunInHand")->name, "ShotGun");
    EXPECT_THROW(c.Get("Bazooka"), ContentError);
    // Crystal-only items and ownership by a saved key.
    EXPECT_GT(c.Get("GodsSword").crystals, 0);
    EXPECT_EQ(c.Get("GodsSword").ownedKey, "GodsSword");
    // The empty slot can be fetched by name like an item; what sets it apart is the empty held
    // name and staying out of the inventory display.
    EXPECT_TRUE(c.Get(kEmptySlotItem).held.empty());
    EXPECT_FALSE(c.Get(kEmptySlotItem).showInInventory);
    // These strings cannot be derived from the item's name: Trap restores through listBearTrap,
    // and Firecracker counts in firecrackerCount but is saved as firecrackerTrapCountObject.
    // Changing one breaks whatever refers to it by the old spelling.
    EXPECT_EQ(c.Get("ShotGun").templateField, "Shotgun");
    EXPECT_EQ(c.Get("Trap").restoreFlag, "listBearTrap");
    EXPECT_EQ(c.Get("Firecracker").record, "firecrackerTrapCountObject");
    // Compared as a vector, so the order of the labels counts as well as their names.
    EXPECT_EQ(c.Get("Granade").labels, (std::vector<std::string>{"granCountText", "granCountTextUP"}));
    EXPECT_EQ(c.Get("Ognemet").chargeDisplay, "ognemetNaEkran");
    EXPECT_EQ(c.Get("Kettlebell").durability, 100);
    EXPECT_EQ(c.Get("Kettlebell").wear, 5);
}

TEST(Catalogue, SavedRecordAndRestoreFollowTheirOwnOrders) {
    const ItemCatalogue& c = Game();
    // Slot 0 keeps a row out of the record. Flare and GodsSword both have it, which takes the 84
    // items down to 82.
    const auto record = c.RecordOrder();
    ASSERT_EQ(record.size(), 82u);  // every counter but the flares
    EXPECT_EQ(record.front()->record, "bytaCountObject");
    EXPECT_EQ(record[1]->record, "netCountObject");
    EXPECT_EQ(record[43]->record, "bearTrapCountObject");
    EXPECT_EQ(record.back()->record, "balonchikCountObject");
    EXPECT_EQ(c.Get("Flare").recordSlot, 0);
    EXPECT_EQ(c.Get("GodsSword").recordSlot, 0);

    // Longer than the record by one row: GodsSword has no counter to save, but it is owned through
    // its saved key and so still has a place in the restore order.
    const auto restore = c.RestoreOrder();
    ASSERT_EQ(restore.size(), 83u);  // every item but the flares, which never carry over
    EXPECT_EQ(restore.front()->name, "KitchenKnife");
    EXPECT_EQ(restore[22]->name, "GodsSword");
    EXPECT_EQ(restore.back()->name, "Beehive");
    int reload = 0, free = 0;
    // By the rule below, ShotGun must lower its counter by 2 and Byta by 0. The two bottles differ
    // although both are single with an amount of 100: Glass lowers by 100, Beer by 0.
    for (const CatalogueItem* it : restore) {
        reload += it->reloadDurability;
        free += it->freeReAdd;
        // A re-add lowers a stacked counter by one purchase; single items are set again.
        if (it->name == "Beer" || (it->single && it->name != "Glass"))
            EXPECT_EQ(it->restoreLower, 0) << it->name;
        else
            EXPECT_EQ(it->restoreLower, it->amount) << it->name;
    }
    EXPECT_EQ(reload, 17);
    EXPECT_EQ(free, 4);
}

// Every row's icon is a sprite of its own that loads (not the placeholder of a missing file).
TEST(Catalogue, EveryItemHasItsOwnIcon) {
    // The library is one shared instance, so its folder has to be set before the first Get below.
    // Nothing here sets it back afterwards.
    SpriteLibrary::Instance().SetDirectory(std::string(LS_SOURCE_ASSET_DIR) + "/sprites");
    std::set<std::string> icons;
    // The empty slot is not skipped this time, so it needs a loadable icon of its own as well.
    for (const CatalogueItem& it : ItemCatalogue::Game().Items()) {
        SCOPED_TRACE(it.name);
        EXPECT_TRUE(icons.insert(it.icon).second) << "icon shared: " << it.icon;
        // Stays null if Get throws. The failure is then recorded, and the loop moves on to the
        // next row without touching the pointer.
        const ShapeArt* art = nullptr;
        EXPECT_NO_THROW(art = &SpriteLibrary::Instance().Get(it.icon));
        if (!art) continue;
        EXPECT_FALSE(art->placeholder) << it.icon;
        EXPECT_GT(art->TriangleCount(), 0u);
    }
}

// Gives each test a scratch asset folder with a data subfolder, so a table written there can be
// loaded by its path or found by the program through --assets.
class CatalogueFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        // The process id keeps test processes running side by side out of each other's folder.
        // Tests within one process reuse the path, which TearDown has emptied.
        dir_ = fs::temp_directory_path() / ("ls_catalogue_" + std::to_string(::getpid()));
        fs::create_directories(dir_ / "data");
    }
    void TearDown() override { fs::remove_all(dir_); }
    // Wraps the rows in a version 1 table and replaces the previous one. The stream is a
    // temporary, so the file is flushed and closed before the path is returned.
    std::string Write(const std::string& rows) {
        const fs::path p = dir_ / "data" / "items.json";
        std::ofstream(p) << R"({"version": 1, "rows": [)" << rows << "]}";
        return p.string();
    }
    fs::path dir_;
};

// A complete, closed row that holds place 1 in both the record and the restore order; several
// cases below collide with it on purpose.
constexpr const char* kBat =
    R"({"name": "Byta", "held": "Byta1InHand", "kind": "melee", "family": "swing", "counter": "bytaCount",
        "amount": 1, "set": true, "single": true, "coins": 5, "crystals": 1, "weapon": 1, "icon": "icons/byta",
        "record": "bytaCountObject", "recordSlot": 1, "restore": 1, "restoreFlag": "listByta"})";
// Left without its closing brace so that a case can append fields and close it. An appended field
// that repeats a key is expected to replace the earlier value: adding kind gun must be refused as
// gun, not read as firearm.
constexpr const char* kRevolver =
    R"({"name": "Revolver", "held": "RevolverInHand", "kind": "firearm", "family": "shoot",
        "counter": "revolverCount", "amount": 6, "cap": 18, "coins": 15, "weapon": 2, "icon": "icons/revolver")";

TEST_F(CatalogueFiles, BadRowsFailNamingFileAndRow) {
    struct Case {
        std::string rows, message;
    };
    const std::string revolver = std::string(kRevolver) + "}";
    // Where two rows clash, the later one is blamed, so Revolver comes first and Byta is reported
    // as item 2. The restore case takes places 3 and 1, which leaves 2 as the gap to be named. The
    // cap case sets 5 against an amount of 6.
    const Case cases[] = {
        {std::string(kBat) + "," + kRevolver + R"(, "kind": "gun"})",
         "items.json: item 2 'Revolver': field 'kind': unknown kind 'gun'"},
        {std::string(kBat) + "," + revolver + "," + revolver,
         "items.json: item 3 'Revolver': the name 'Revolver' is already used by item 2"},
        {std::string(kRevolver) + R"(, "coins": -15})",
         "items.json: item 1 'Revolver': field 'coins': a price cannot be negative, got -15"},
        {std::string(kRevolver) + R"(, "crystals": -1})", "field 'crystals': a price cannot be negative"},
        {std::string(kRevolver) + R"(, "cap": 5})",
         "items.json: item 1 'Revolver': field 'cap': the cap 5 is below the amount 6 one purchase adds"},
        {std::string(kRevolver) + R"(, "held": "Byta1InHand"})" + "," + kBat,
         "item 2 'Byta': field 'held': the held object 'Byta1InHand' is already that of item 'Revolver'"},
        {std::string(kRevolver) + R"(, "counter": "bytaCount"})" + "," + kBat,
         "item 2 'Byta': field 'counter': the counter 'bytaCount' is already that of item 'Revolver'"},
        {std::string(kRevolver) + R"(, "record": "revolverCountObject", "recordSlot": 1})" + "," + kBat,
         "item 2 'Byta': field 'recordSlot': place 1 is taken by row 1 'Revolver' too"},
        {std::string(kRevolver) + R"(, "restore": 3, "restoreFlag": "listRevolver"})" + "," + kBat,
         "items.json: no row has restore 2"},
        {std::string(kRevolver) + R"(, "prise": 3})", "item 1 'Revolver'"},
        {std::string(kRevolver) + R"(, "single": false, "cap": null})", "item 1 'Revolver': field 'cap'"},
        {std::string(kRevolver) + R"(, "amount": "six"})", "item 1 'Revolver': field 'amount'"},
    };
    for (const Case& c : cases) {
        const std::string path = Write(c.rows);
        try {
            ItemCatalogue::Load(path);
            ADD_FAILURE() << "loaded: " << c.rows;
        } catch (const ContentError& e) {
            const std::string what = e.what();
            // Searched for as a part of the message, so some cases can give just the row and the
            // field, and text around it does not matter.
            EXPECT_NE(what.find(c.message), std::string::npos) << what;
            // The program reports a bad table as a single line, so the message must not contain a
            // line break.
            EXPECT_EQ(what.find('\n'), std::string::npos) << what;
        }
    }
    // The two good rows load.
    EXPECT_EQ(ItemCatalogue::Load(Write(std::string(kBat) + "," + revolver)).size(), 2u);
}

// --items prints one line per item, tab-separated; a bad table ends the program with its one line.
TEST_F(CatalogueFiles, ItemsOptionPrintsTheCatalogue) {
    auto run = [](std::vector<std::string> args, std::string& out, std::string& err) {
        args.insert(args.begin(), "laststorey");
        // These pointers lead into the strings of args, so the program name has to be inserted
        // before they are taken; a later insertion could move the strings.
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        ::testing::internal::CaptureStdout();
        ::testing::internal::CaptureStderr();
        const int code = RunCommandLine(static_cast<int>(argv.size()), argv.data());
        // Fetching the text also ends the capture. Both streams must be fetched on each run,
        // because gtest allows one capture of a stream at a time.
        out = ::testing::internal::GetCapturedStdout();
        err = ::testing::internal::GetCapturedStderr();
        return code;
    };
    std::string out, err;
    ASSERT_EQ(run({"--items"}, out, err), 0) << err;
    std::vector<std::string> lines;
    // Takes the text up to each line break, so a last line without one would be dropped and the
    // count below would come out short.
    for (size_t at = 0, nl; (nl = out.find('\n', at)) != std::string::npos; at = nl + 1)
        lines.push_back(out.substr(at, nl - at));
    // The 85 rows of the table less the empty slot, which is not printed.
    ASSERT_EQ(lines.size(), 84u);
    // The fifth column shows the purchase rule: =1 sets the counter, +6 adds to it. The sixth is
    // the cap, or the word single; Beer has both, as 100 single.
    EXPECT_EQ(lines.front(), "Byta\tByta1InHand\tmelee\tbytaCount\t=1\tsingle\t5");
    const std::set<std::string> set(lines.begin(), lines.end());
    for (const char* line : {"Revolver\tRevolverInHand\tfirearm\trevolverCount\t+6\t18\t15",
                             "ShotGun\tShotgunInHand\tfirearm\tshotgunCount\t+2\t12\t10",
                             "Beer\tBeerInHand\ttool\tbeerCount\t+100\t100 single\t55",
                             "GodsSword\tGodsSwordInHand\tmelee\t-\t=1\tsingle\tcrystals only"})
        EXPECT_EQ(set.count(line), 1u) << line;

    Write(std::string(kRevolver) + R"(, "kind": "gun"})");
    EXPECT_NE(run({"--items", "--assets", dir_.string()}, out, err), 0);
    EXPECT_NE(err.find("items.json: item 1 'Revolver': field 'kind': unknown kind 'gun'"), std::string::npos)
        << err;
}

}  // namespace
