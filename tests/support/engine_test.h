#pragma once
// Shared fixture of the tests that run scenes through the engine headless: the engine, the saved
// settings, input, time and the recorded sounds put back to a fresh start around each test; frames
// stepped with the frame's input begun first; objects found by name as a player sees them. Two
// kinds of test build on it:
//   GameAssetsTest   plays the game's own scenes: its layer table, build list and physics.
//   ScratchAssetsTest writes its scenes and templates into a scratch asset folder of its own that
//                    borrows what it names from the game's assets, and keeps the log lines written.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/scene_loader.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/ui/widgets.h"

namespace lstest {

/// A silent clip for each of these names the audio system does not have yet.
template <class Names>
void AddSilentClips(const Names& names) {
    for (const auto& n : names)
        if (!ls::AudioSystem::Get().HasClip(n))
            ls::AudioSystem::Get().AddClip({n, 22050, std::vector<int16_t>(64, 0)});
}
inline void AddSilentClips(std::initializer_list<const char*> names) {
    AddSilentClips<std::initializer_list<const char*>>(names);
}

/// The text of a file ("" when it cannot be read).
inline std::string FileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}
/// `text` with the first `from` in it replaced by `to`; the test fails when there is none.
inline std::string Replaced(std::string text, const std::string& from, const std::string& to) {
    const size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

class EngineTest : public ::testing::Test {
  protected:
    static std::filesystem::path GameAssets() { return LS_SOURCE_ASSET_DIR; }

    /// A fresh engine (no scene, no cached templates), no saved settings, no input, time at its
    /// normal pace and no sounds recorded; the random draws start from `seed` when one is given.
    static void ResetWorld(std::optional<uint64_t> seed = {}) {
        ls::Engine::Get().Reset();
        ls::SceneLoader::ClearCache();
        ls::Settings::Get().DeleteAll();
        ls::Input::Get().Reset();
        ls::Time::SetTimeScale(1);
        if (seed) ls::Random::Seed(*seed);
        ls::AudioSystem::Get().ClearEvents();
    }
    void TearDown() override {
        ls::Engine::Get().Reset();
        ls::Input::Get().Reset();
        ls::Time::SetTimeScale(1);
    }

    /// One frame of 1/60 s with the frame's input begun first.
    static void Step() {
        ls::Input::Get().BeginFrame();
        ls::Engine::Get().Frame(1.0f / 60);
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) Step();
    }
    /// Whole frames for about `seconds` of unscaled time.
    static void Run(double seconds) { Frames(static_cast<int>(std::lround(seconds * 60))); }

    static ls::GameObject* Obj(const std::string& name) {
        return ls::Engine::Get().FindIncludingInactive(name);
    }
    static bool Shown(const std::string& name) {
        ls::GameObject* o = Obj(name);
        return o && o->activeInHierarchy();
    }
    /// Taps a control the player sees, and lets a frame pass.
    static void Tap(const std::string& name) {
        ASSERT_TRUE(Shown(name)) << name;
        Obj(name)->GetComponent<ls::Selectable>()->Tap();
        Step();
    }
    /// How often the sound was played since the test began.
    static int Plays(const std::string& name) {
        int n = 0;
        for (auto& e : ls::AudioSystem::Get().Events()) n += e.verb == "play" && e.name == name;
        return n;
    }
};

/// On the game's own assets: its layer table, its build list and physics.
class GameAssetsTest : public EngineTest {
  protected:
    explicit GameAssetsTest(std::optional<uint64_t> seed = {}) : seed_(seed) {}

    void SetUp() override {
        ResetWorld(seed_);
        UseGameAssets();
    }
    static void UseGameAssets() {
        ls::Layers::Load((GameAssets() / "data/layers.json").string());
        ls::Engine::Get().LoadBuildList(GameAssets().string());
        ls::PhysicsSystem::Install();
    }
    /// Loads a scene of the build list by name, as the game switches to it.
    static void LoadScene(const std::string& name) {
        const ls::SceneInfo* info = ls::Engine::Get().FindScene(name);
        ASSERT_NE(info, nullptr) << name;
        ls::Engine::Get().LoadSceneNow(*info);
    }

  private:
    std::optional<uint64_t> seed_;
};

/// On a scratch asset folder dir_ made for each test and removed after it; UseScratchFolder gives it
/// the game's sprites and layers and an empty build list, and keeps the log lines written.
class ScratchAssetsTest : public EngineTest {
  protected:
    /// `label` names the folder ("ls_<label>_<pid>_<test>").
    explicit ScratchAssetsTest(std::string label) : label_(std::move(label)) {}

    /// Makes the folder with these subfolders (a "data" folder in it stands for the game's tables);
    /// call from SetUp after ResetWorld.
    void MakeScratchFolder(std::initializer_list<const char*> folders = {"scenes", "templates", "data"}) {
        namespace fs = std::filesystem;
        dir_ = fs::temp_directory_path() / ("ls_" + label_ + "_" + std::to_string(::getpid()) + "_" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        for (const char* d : folders) fs::create_directories(dir_ / d);
    }
    /// Copies the game's templates whose names start with one of `prefixes`.
    void BorrowTemplates(std::initializer_list<const char*> prefixes) {
        namespace fs = std::filesystem;
        for (auto& e : fs::directory_iterator(GameAssets() / "templates")) {
            const std::string f = e.path().filename().string();
            for (const char* p : prefixes)
                if (f.rfind(p, 0) == 0) {
                    fs::copy_file(e.path(), dir_ / "templates" / e.path().filename());
                    break;
                }
        }
    }
    /// The game's sprites and layer table, and the empty build list; catches the log from here on.
    void UseScratchFolder() {
        namespace fs = std::filesystem;
        fs::create_directory_symlink(GameAssets() / "sprites", dir_ / "sprites");
        fs::copy_file(GameAssets() / "data/layers.json", dir_ / "data/layers.json");
        ls::Layers::Load((dir_ / "data/layers.json").string());
        Write("scenes/build.json", R"({"version":1,"scenes":[]})");
        ls::Engine::Get().LoadBuildList(dir_.string());
        logLines_.clear();
        previousSink_ = ls::SetLogSink([this](ls::LogLevel, const std::string& tag, const std::string& m) {
            logLines_.push_back(tag + ": " + m);
        });
        catching_ = true;
    }
    void TearDown() override {
        if (catching_) ls::SetLogSink(previousSink_);
        catching_ = false;
        EngineTest::TearDown();
        if (!dir_.empty()) std::filesystem::remove_all(dir_);
    }

    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }
    /// Writes a scene text and loads it as build index `level`.
    void LoadSceneText(const std::string& scene, int level) {
        Write("scenes/test.json", scene);
        ls::Engine::Get().LoadSceneFile("test.json", level);
    }
    /// Log lines written since the test began ("TAG: message") that hold `text`.
    int LogLinesWith(const std::string& text) const {
        int n = 0;
        for (auto& l : logLines_)
            if (l.find(text) != std::string::npos) ++n;
        return n;
    }

    std::filesystem::path dir_;
    std::vector<std::string> logLines_;

  private:
    std::string label_;
    ls::LogSink previousSink_;
    bool catching_ = false;
};

}  // namespace lstest
