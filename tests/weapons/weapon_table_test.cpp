// The held-item table: the game's table loads and covers every held object of the catalogue; a
// row with a mistake stops the load with one line naming the file, the row and the field.
#include "weapons/weapon_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "inventory/catalogue/catalogue.h"
#include "platform/core/data_table.h"
#include "platform/core/log.h"
#include "platform/core/scene_loader.h"
#include "platform/render/shape_art.h"
#include "weapons/weapon_actions.h"

namespace {

namespace fs = std::filesystem;

// Returns the raw text, not the parsed table, because the bad-row cases are made by replacing
// pieces of that text.
std::string GameTable() {
    std::ifstream in(ls::DataPath("weapons.json"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

/// Loads the game's table with `from` replaced by `to` (once), from a folder beside the game's
/// templates; returns the error, or "" when it loads.
std::string LoadChanged(const std::string& from, const std::string& to) {
    std::string text = GameTable();
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    // Stops here because replacing at npos would throw; the failed expectation above has already
    // named the text that the table no longer contains.
    if (at == std::string::npos) return "not found";
    text.replace(at, from.size(), to);
    // The process id keeps test processes running at the same time out of each other's folder;
    // leftovers under the same name are cleared first.
    const fs::path dir = fs::temp_directory_path() / ("ls_weapon_table_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir / "data");
    // Loading also checks that the templates named by a row exist, so they must be found beside
    // the data folder. A link is enough, and remove_all later deletes the link without following
    // it.
    fs::create_directory_symlink(fs::path(LS_SOURCE_ASSET_DIR) / "templates", dir / "templates");
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // load reads it.
    std::ofstream(dir / "data/weapons.json") << text;
    std::string error;
    try {
        ls::WeaponTable::Load((dir / "data/weapons.json").string());
    } catch (const ls::ContentError& e) {
        error = e.what();
    }
    fs::remove_all(dir);
    return error;
}

TEST(WeaponTable, EveryHeldObjectHasItsRowInTheCheckingOrder) {
    const ls::WeaponTable& t = ls::WeaponTable::Game();
    size_t held = 0;
    // Items with an empty `held` have no held object and need no row; the others must match the
    // table's row count.
    for (const ls::CatalogueItem& it : ls::ItemCatalogue::Game().Items()) held += it.held.empty() ? 0 : 1;
    EXPECT_EQ(t.Rows().size(), held);
    EXPECT_EQ(t.Rows().front().held, "Byta1InHand");
    EXPECT_EQ(t.Rows().back().held, "MolotovInHand");
    EXPECT_EQ(t.RecordFields().size(), 23u);
    const ls::WeaponRow* rev = t.Find("RevolverInHand");
    ASSERT_TRUE(rev);
    EXPECT_EQ(rev->Item(), "Revolver");
    // A refill is a multiple of the magazine up to a limit: with 6 rounds, 6 and 270 pass, 7 is no
    // multiple, and 276 is one (46 x 6) but lies too high. The Mauser's 10 shows the same limit,
    // with 20 accepted and 30 refused.
    EXPECT_TRUE(rev->IsRefill(6) && rev->IsRefill(270) && !rev->IsRefill(276) && !rev->IsRefill(7));
    const ls::WeaponRow* mauser = t.Find("MauserInHand");
    EXPECT_TRUE(mauser->IsRefill(10) && mauser->IsRefill(20) && !mauser->IsRefill(30));
    for (const char* rifle : {"WinchesterInHand", "SniperInHand", "ArbaletInHand", "BowInHand",
                              "OgnemetInHand", "MorozometInHand", "LaserPushkaInHand", "GranatometInHand",
                              "PushkaInHand", "Ak47InHand", "ShotgunBlizInHand"})
        EXPECT_TRUE(t.Find(rifle)->rifle) << rifle;
    EXPECT_FALSE(rev->rifle);
}

TEST(WeaponTable, ABadRowIsRefusedNamingItsPlace) {
    // `message` is only a part of the expected error, so a case can leave out wording it does not
    // care about, as the damage case does.
    struct Case {
        const char* from;
        const char* to;
        const char* message;
    };
    // Only the first match is replaced, so the texts carry neighbouring fields, such as the
    // revolver's reload sound, to land in the intended row. They must match the table file
    // character for character, spaces included.
    const Case cases[] = {
        {R"("action":"shot","magazine":6,"reloadSound":"revolverReady")",
         R"("action":"shoot","magazine":6,"reloadSound":"revolverReady")",
         "'RevolverInHand': field 'action': no action 'shoot'"},
        {R"("bullets":["proj_revolver"])", R"("bullets":["proj_nowhere"])",
         "'RevolverInHand': field 'bullets': template 'proj_nowhere' does not load"},
        {R"({"name":"Byta1InHand","branch":"melee")", R"({"name":"Byta2InHand","branch":"melee")",
         "no catalogue item is held as 'Byta2InHand'"},
        {R"({"name":"ScrewInHand","branch":"melee")", R"({"name":"ScrewInHand","branch":"hammer")",
         "'ScrewInHand': field 'branch': unknown branch 'hammer'"},
        {R"("swing":"Rolling","damage":35)", R"("swing":"Rolling","damage":"lots")",
         "'RollingInHand': field 'damage'"},
        {R"("magazine":6,"reloadSound":"revolverReady")",
         R"("magazine":6,"reloadSound":"revolverReady","calibre":9)",
         "'RevolverInHand': unknown field 'calibre'"},
    };
    for (const Case& c : cases) {
        const std::string error = LoadChanged(c.from, c.to);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        EXPECT_NE(error.find("weapons.json"), std::string::npos) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << "one line";
    }
}

TEST(WeaponTable, AFamilyNotBuiltYetIsPendingAndARealActionReplacesIt) {
    EXPECT_TRUE(ls::WeaponActions::Find("swing"));
    EXPECT_FALSE(ls::WeaponActions::IsPending("shot"));
    ls::WeaponActions::RegisterPending("test-family");
    EXPECT_TRUE(ls::WeaponActions::IsPending("test-family"));
    ls::WeaponActions::Register("test-family", [](ls::Weapon&, const ls::WeaponRow&) { return true; });
    EXPECT_FALSE(ls::WeaponActions::IsPending("test-family"));
    ls::WeaponActions::RegisterPending("test-family");  // a later stand-in keeps the real one
    EXPECT_FALSE(ls::WeaponActions::IsPending("test-family"));
}

}  // namespace

namespace {

// Every sprite of the shots and the magazine icons parses (a bad one would end the game when first
// drawn), and every shot template builds.
TEST(WeaponArt, EveryShotSpriteAndTemplateLoads) {
    const fs::path assets = LS_SOURCE_ASSET_DIR;
    int sprites = 0;
    for (const char* folder : {"shots", "hud"})
        for (auto& e : fs::directory_iterator(assets / "sprites" / folder)) {
            // Sprites are looked up by folder and file name without the extension, in the form
            // "shots/name".
            const std::string name = std::string(folder) + "/" + e.path().stem().string();
            EXPECT_NO_THROW(ls::SpriteLibrary::Instance().Get(name)) << name;
            ++sprites;
        }
    // Without this count, two empty folders would let the test pass with nothing checked.
    EXPECT_GT(sprites, 0);
    for (auto& e : fs::directory_iterator(assets / "templates"))
        if (e.path().filename().string().rfind("proj_", 0) == 0) {
            // An exception is recorded and the loop goes on, so one run lists every template that
            // fails to build.
            EXPECT_NO_THROW(ls::SceneLoader::CheckTemplate(e.path().stem().string(), assets.string()))
                << e.path();
        }
}

}  // namespace
