// What the bot knows of the items comes from the game's own tables and templates, read through the
// game's loaders: a tuned projectile changes the bot's figure, and a damaged one stops with the same
// line that names the file, the component and the field.
#include "app/autoplay/item_facts.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "inventory/catalogue/catalogue.h"
#include "platform/core/data_table.h"
#include "platform/core/engine.h"
#include "platform/core/json_reader.h"
#include "platform/core/scene_loader.h"
#include "support/engine_test.h"

namespace {

namespace fs = std::filesystem;

// Checks damage figures against templates the test can change. SetUp copies the templates to a
// temporary folder, links the data folder, which the tests leave unchanged, and points the loaders
// there; PelletDamage then edits one value before a test asks for an item's figures. Data
// directory, build list and scene cache are shared by the whole process, so TearDown puts the
// earlier folders back.
class ItemFactsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        const fs::path game = LS_SOURCE_ASSET_DIR;
        dataBefore_ = ls::DataDirectory();
        assetsBefore_ = ls::Engine::Get().assetDir();
        dir_ = fs::temp_directory_path() / ("ls_item_facts_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "scenes");
        fs::copy(game / "templates", dir_ / "templates", fs::copy_options::recursive);
        // remove_all deletes a symbolic link itself and does not follow it, so the game's own data
        // survives TearDown.
        fs::create_directory_symlink(game / "data", dir_ / "data");
        std::ofstream(dir_ / "scenes/build.json") << R"({"version":1,"scenes":[]})";
        ls::SceneLoader::ClearCache();
        ls::SetDataDirectory((dir_ / "data").string());
        ls::Engine::Get().LoadBuildList(dir_.string());
    }
    void TearDown() override {
        ls::SceneLoader::ClearCache();
        ls::SetDataDirectory(dataBefore_);
        // An empty path means there was no earlier asset folder to load again.
        if (!assetsBefore_.empty()) ls::Engine::Get().LoadBuildList(assetsBefore_);
        fs::remove_all(dir_);
    }

    /// Rewrites one value of the shotgun pellet's template.
    void PelletDamage(const std::string& value) {
        // The value goes in as raw JSON text: 25 becomes a number, while "twenty" with its own
        // quotes becomes a string.
        const fs::path file = dir_ / "templates/proj_shotgun.json";
        const std::string text =
            lstest::Replaced(lstest::FileText(file), "\"damage\": 20", "\"damage\": " + value);
        std::ofstream(file) << text;
        // Without this, a template loaded earlier could be served from the cache with its old
        // damage.
        ls::SceneLoader::ClearCache();
    }

    const ls::CatalogueItem& Item(const std::string& name) const {
        return ls::ItemCatalogue::Game().Get(name);
    }

    fs::path dir_;
    std::string dataBefore_, assetsBefore_;
};

TEST_F(ItemFactsTest, APressOfTheShotgunIsEveryPelletOfItsFanAsTheTemplateSaysIt) {
    PelletDamage("25");
    // Four pellets at the rewritten 25 make 100; the template's former 20 would give 80.
    EXPECT_EQ(ls::autoplay::PressDamage(Item("ShotGun")), 4 * 25);
    EXPECT_GT(ls::autoplay::DamagePerCoin(Item("ShotGun")), 0);
    EXPECT_EQ(ls::autoplay::PressDamage(Item("LaserPushka")), 50) << "a beam's harm";
}

TEST_F(ItemFactsTest, ADamagedPelletNamesItsTemplateComponentAndField) {
    PelletDamage("\"twenty\"");
    try {
        ls::autoplay::PressDamage(Item("ShotGun"));
        // Reached only if PressDamage returns normally, which would mean the text value was
        // accepted as damage.
        FAIL() << "no error";
    } catch (const ls::ContentError& e) {
        const std::string what = e.what();
        EXPECT_NE(what.find("templates/proj_shotgun.json: "), std::string::npos) << what;
        EXPECT_NE(what.find("components[2] 'Bullet' > damage: "), std::string::npos) << what;
    }
}

}  // namespace
