// Every shipped scene and template loads with every name it gives resolved (templates, sprites,
// sounds, fonts, sorting layers); a misspelt name fails the load with the file and the entry.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/scene_loader.h"
#include "platform/core/settings.h"
#include "platform/render/shape_art.h"
#include "platform/render/text.h"
#include "zombies/schedule.h"

using namespace ls;
namespace fs = std::filesystem;

namespace {

// Runs the game's own content, and then deliberately broken content, through the real scene
// loader. The sprite, sound, font and sorting layer tables are set up once for the whole suite,
// because the loader checks names against them. Before each test the engine, the settings and the
// scene cache are emptied and the build list is read again, since the tests take their scenes from
// it. A bad name surfaces as a ContentError, which the first test turns into a failure and the
// second expects and inspects.
class ShippedNames : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        assets_ = LS_SOURCE_ASSET_DIR;
        SpriteLibrary::Instance().SetDirectory(assets_ + "/sprites");
        AudioSystem::Get().LoadRecipes(assets_ + "/sounds");
        fonts_ = std::make_unique<FontLibrary>(assets_ + "/fonts.json");
        Layers::Load(assets_ + "/data/layers.json");
        SetScheduleAssetDir(assets_);
    }
    static void TearDownTestSuite() {
        // The library is held by a static pointer, so without this reset it would live until the
        // program exits.
        fonts_.reset();
        Layers::Load(assets_ + "/data/no-such-layers.json");
    }
    void SetUp() override {
        Engine::Get().Reset();
        Settings::Get().DeleteAll();
        SceneLoader::ClearCache();
        Engine::Get().LoadBuildList(assets_);
    }
    void TearDown() override { Engine::Get().Reset(); }
    static inline std::string assets_;
    static inline std::unique_ptr<FontLibrary> fonts_;
};

}  // namespace

TEST_F(ShippedNames, EveryShippedSceneAndTemplateResolvesEveryName) {
    std::set<std::string> files;
    for (const SceneInfo& s : Engine::Get().buildList()) {
        // Several build list entries may share one file. insert() reports false in second for a
        // repeat, so each file is loaded once.
        if (!files.insert(s.file).second) continue;
        SCOPED_TRACE(s.file);
        try {
            Engine::Get().LoadSceneNow(s);
        } catch (const ContentError& e) {
            // Caught per scene and reported without ending the test, so one run lists the bad
            // names of several scenes.
            ADD_FAILURE() << e.what();
        }
    }
    // Guards against an empty pass: with no scenes listed the loop above would check nothing and
    // still succeed.
    EXPECT_GT(files.size(), 10u);
    // Templates are made inside a level, where the objects they refer to exist.
    Engine::Get().LoadScene("Day_5");
    size_t templates = 0;
    for (const auto& entry : fs::directory_iterator(assets_ + "/templates")) {
        if (entry.path().extension() != ".json") continue;
        ++templates;
        // The file name without its extension is the name Instantiate takes.
        std::string name = entry.path().stem().string();
        SCOPED_TRACE(name);
        try {
            GameObject* o = Engine::Get().Instantiate(name, {0, -100});
            Engine::Get().Destroy(o);
        } catch (const ContentError& e) {
            ADD_FAILURE() << e.what();
        }
    }
    EXPECT_GT(templates, 10u);
}

TEST_F(ShippedNames, AMisspeltNameFailsTheLoadWithFileAndEntry) {
    // The process id keeps test processes running at the same time out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("ls_names_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    struct Case {
        const char* object;
        const char* expect;
    } cases[] = {
        {R"({"name": "A", "template": "zombie_nosuch"})", "objects[0]: template 'zombie_nosuch' not found"},
        {R"({"name": "A", "components": [{"type": "SpriteRenderer", "sprite": "no_such_sprite"}]})",
         "SpriteRenderer' > sprite: unknown sprite 'no_such_sprite'"},
        {R"({"name": "A", "components": [{"type": "SpriteRenderer", "sortingLayer": "Zombiez"}]})",
         "sortingLayer: unknown sorting layer 'Zombiez'"},
        {R"({"name": "A", "components": [{"type": "Text", "font": "Comic"}]})", "font: unknown font 'Comic'"},
        {R"({"name": "A", "components": [{"type": "AudioManager", "sounds": [{"name": "x", "clip": "Bang2"}]}]})",
         "sounds > [0] > clip: unknown sound 'Bang2'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.object);
        // The temporary stream is destroyed at the end of this statement, which flushes and closes
        // the file before the loader opens it.
        std::ofstream(dir / "bad.json") << R"({"version": 1, "objects": [)" << c.object << "]}";
        try {
            Engine::Get().LoadSceneFile((dir / "bad.json").string());
            ADD_FAILURE() << "loaded";
        } catch (const ContentError& e) {
            std::string m = e.what();
            // Searching backwards from position 0 can match only at the very start, so a result of
            // 0 means the message begins with the file path and the entry.
            EXPECT_EQ(m.rfind((dir / "bad.json").string() + ": objects[0]", 0), 0u) << m;
            EXPECT_NE(m.find(c.expect), std::string::npos) << m;
        }
    }
    fs::remove_all(dir);
}
