#pragma once
// Fixture of the campaign tests: headless runs of the game's own scenes through the real runner,
// seed 1, in a temp folder of their own, each giving back its run report.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/options.h"
#include "app/runner.h"

namespace lstest {

/// Folder of the scripted players' input files.
inline std::string CampaignScripts() {
    return std::string(LS_SOURCE_ASSET_DIR) + "/../tests/campaign";
}

class CampaignRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() / ("ls_campaign_" + std::to_string(::getpid()));
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    /// One headless run of `scene` on the save folder `save` with the input file `input`; the
    /// report it writes.
    nlohmann::json Run(const std::string& scene, const std::filesystem::path& save, const std::string& input,
                       double seconds) {
        ls::Options o;
        o.headless = true;
        o.scene = scene;
        o.seconds = seconds;
        o.seed = 1;
        o.saveDir = save.string();
        o.inputFile = input;
        o.reportFile = (dir_ / "report.json").string();
        EXPECT_EQ(ls::RunGame(o), 0) << scene;
        return nlohmann::json::parse(std::ifstream(dir_ / "report.json"));
    }
    /// Writes a small input file into the test's folder; its path.
    std::string Script(const std::string& name, const std::string& text) {
        std::ofstream(dir_ / name) << text;
        return (dir_ / name).string();
    }
    std::filesystem::path dir_;
};

}  // namespace lstest
