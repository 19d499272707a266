// The autoplay bot on the game's own scenes: it plays the first days one after the other on one
// save folder and wins each, the same seed plays the same game, and a survival level it cannot
// play is reported as such rather than failing the run.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "app/options.h"
#include "app/runner.h"

using namespace ls;
namespace fs = std::filesystem;

namespace {

class AutoplayTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ls_autoplay_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    /// One headless run of `scene` on `save` with the bot on; the report it writes.
    nlohmann::json Run(const std::string& scene, const fs::path& save, unsigned long long seed,
                       double seconds) {
        Options o;
        o.headless = true;
        o.autoplay = true;
        o.scene = scene;
        o.seconds = seconds;
        o.seed = seed;
        o.saveDir = save.string();
        o.reportFile = (dir_ / "report.json").string();
        EXPECT_EQ(RunGame(o), 0) << scene;
        return nlohmann::json::parse(std::ifstream(dir_ / "report.json"));
    }
    fs::path dir_;
};

TEST_F(AutoplayTest, PlaysDaysOneToThreeOnOneSaveAndWinsEach) {
    const fs::path save = dir_ / "save";
    for (int day = 1; day <= 3; ++day) {
        const std::string scene = "Day_" + std::to_string(day);
        nlohmann::json r = Run(scene, save, 7, 200);
        EXPECT_EQ(r["outcome"], "victory") << scene << "\n" << r.dump(1);
        EXPECT_EQ(r["autoplay"], "won") << scene;
        EXPECT_EQ(r["kills"], r["killTarget"]) << scene;
        EXPECT_GE(r["stars"].get<int>(), 1) << scene;
        EXPECT_EQ(r["nextScene"], "Day_" + std::to_string(day + 1)) << scene;
    }
}

TEST_F(AutoplayTest, TheSameSeedPlaysTheSameGame) {
    // Day 2 on two copies of one save folder (the bot shops with day 1's leftovers).
    const fs::path save = dir_ / "save";
    Run("Day_1", save, 3, 200);
    nlohmann::json reports[2];
    for (int i = 0; i < 2; ++i) {
        const fs::path copy = dir_ / ("copy" + std::to_string(i));
        fs::copy(save, copy, fs::copy_options::recursive);
        reports[i] = Run("Day_2", copy, 3, 200);
        for (const char* k : {"wallSeconds", "frameMsP50", "frameMsP99"}) reports[i].erase(k);
    }
    EXPECT_EQ(reports[0], reports[1]);
    EXPECT_EQ(reports[0]["outcome"], "victory");
}

TEST_F(AutoplayTest, ASurvivalLevelWithoutItsWeaponWheelIsReportedNotPlayable) {
    for (const char* scene : {"Basement_level_1", "Cave_level_5"}) {
        ::testing::internal::CaptureStderr();
        nlohmann::json r = Run(scene, dir_ / "save", 1, 3);
        std::string err = ::testing::internal::GetCapturedStderr();
        ASSERT_TRUE(r["autoplay"].is_string()) << scene;
        EXPECT_EQ(r["autoplay"].get<std::string>().rfind("not playable: ", 0), 0u) << r["autoplay"];
        EXPECT_NE(err.find(std::string(scene) + ": not playable"), std::string::npos) << err;
    }
}

}  // namespace
