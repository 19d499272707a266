/*
 * Gives every test a freshly reset engine and a scratch folder of its own. SetUp writes an empty
 * build list and loads it, so the engine knows the folder before a test calls LoadScene or
 * instantiates a template. Test components append to the list behind Calls() while Frames steps
 * the engine, and the tests compare that list with the order they expect.
 */
#pragma once
// Shared fixture of the core tests: a scratch asset folder with scene and template files
// written by each test, and a log of lifecycle calls.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/scene_loader.h"

namespace lstest {

inline std::vector<std::string>& Calls() {
    static std::vector<std::string> calls;
    return calls;
}

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ls::Engine::Get().Reset();
        ls::SceneLoader::ClearCache();
        ls::Time::SetTimeScale(1);
        // The process id and test name keep test processes that run side by side out of each
        // other's files.
        dir_ = std::filesystem::temp_directory_path() /
               ("ls_core_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_ / "scenes");
        std::filesystem::create_directories(dir_ / "templates");
        Write("scenes/build.json", R"({"version":1,"scenes":[]})");
        ls::Engine::Get().LoadBuildList(dir_.string());
        // The list lives as long as the process, so without this a test would see an earlier one's
        // entries.
        Calls().clear();
    }
    void TearDown() override {
        ls::Engine::Get().Reset();
        std::filesystem::remove_all(dir_);
    }
    void Write(const std::string& rel, const std::string& text) { std::ofstream(dir_ / rel) << text; }
    void LoadScene(const std::string& json) {
        Write("scenes/test.json", json);
        ls::Engine::Get().LoadSceneFile("test.json", 1);
    }
    void Frames(int n, float dt = 1.0f / 60) {
        for (int i = 0; i < n; ++i) ls::Engine::Get().Frame(dt);
    }
    std::filesystem::path dir_;
};

}  // namespace lstest
