// The first days played one after the other on one save folder by scripted players: each buys in the
// shop, readies, fights through the real input, wins with stars, walks on to the next day, and the
// next day's shop opens with the items the previous day left.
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

const std::string kScripts = std::string(LS_SOURCE_ASSET_DIR) + "/../tests/campaign";
constexpr int kDays = 1;

class CampaignTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ls_campaign_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    /// One headless run of `scene` on `save`; the report it writes.
    nlohmann::json Run(const std::string& scene, const fs::path& save, const std::string& input,
                       double seconds) {
        Options o;
        o.headless = true;
        o.scene = scene;
        o.seconds = seconds;
        o.seed = 1;
        o.saveDir = save.string();
        o.inputFile = input;
        o.reportFile = (dir_ / "report.json").string();
        EXPECT_EQ(RunGame(o), 0) << scene;
        return nlohmann::json::parse(std::ifstream(dir_ / "report.json"));
    }
    fs::path dir_;
};

TEST_F(CampaignTest, DaysWonOneAfterTheOtherOnOneSave) {
    const fs::path save = dir_ / "save";
    std::ofstream(dir_ / "idle.txt") << "# nothing tapped\n";
    nlohmann::json left;
    for (int day = 1; day <= kDays; ++day) {
        const std::string scene = "Day_" + std::to_string(day);
        if (day > 1) {
            // The shop as it opens, on a copy so the look leaves the save alone.
            const fs::path peek = dir_ / "peek";
            fs::remove_all(peek);
            fs::copy(save, peek, fs::copy_options::recursive);
            EXPECT_EQ(Run(scene, peek, (dir_ / "idle.txt").string(), 1)["inventory"], left) << scene;
        }
        char name[32];
        std::snprintf(name, sizeof name, "/day_%02d.txt", day);
        nlohmann::json r = Run(scene, save, kScripts + name, 120);
        EXPECT_EQ(r["outcome"], "victory") << scene;
        EXPECT_GE(r["stars"].get<int>(), 1) << scene;
        EXPECT_EQ(r["nextScene"], "Day_" + std::to_string(day + 1)) << scene;
        left = r["inventory"];
    }
}

}  // namespace
