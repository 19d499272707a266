// The day report's values the balance table reads: what was bought in the level (the items
// carried in from the day before not counted) and what took the player's health.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "app/options.h"
#include "app/runner.h"

using namespace ls;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class CampaignReportTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ls_campaign_report_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    json Run(const std::string& scene, const std::string& input, double seconds) {
        Options o;
        o.headless = true;
        o.scene = scene;
        o.seconds = seconds;
        o.seed = 1;
        o.saveDir = (dir_ / "save").string();
        o.inputFile = input;
        o.reportFile = (dir_ / "report.json").string();
        EXPECT_EQ(RunGame(o), 0) << scene;
        return json::parse(std::ifstream(dir_ / "report.json"));
    }
    fs::path dir_;
};

TEST_F(CampaignReportTest, PurchasesOfTheLevelAndDamageByZombieKind) {
    // Day 1 as the scripted player wins it: two revolvers and a bat bought (the second bat is
    // refused), and no zombie comes near.
    const std::string day1 = std::string(LS_SOURCE_ASSET_DIR) + "/../tests/campaign/day_01.txt";
    std::stringstream script;
    script << std::ifstream(day1).rdbuf();
    std::string text = script.str();
    const std::string bat = "0.9 tap BuyByta\n";
    ASSERT_NE(text.find(bat), std::string::npos) << text;
    text.insert(text.find(bat) + bat.size(), "1.0 tap BuyByta\n");
    std::ofstream(dir_ / "day1.txt") << text;
    json r = Run("Day_1", (dir_ / "day1.txt").string(), 120);
    const json carried = r["inventory"];
    ASSERT_EQ(r["outcome"], "victory");
    EXPECT_EQ(r["bought"], json({{"Revolver", 2}, {"Byta", 1}}));
    EXPECT_EQ(r["damageBy"], json::object());

    // Day 2 carries them in (not bought again); the player readies and stands still until the
    // zombies have taken all his health.
    std::ofstream(dir_ / "idle.txt") << "1 tap ButtonReady\n";
    r = Run("Day_2", (dir_ / "idle.txt").string(), 120);
    ASSERT_EQ(r["outcome"], "defeat");
    EXPECT_EQ(r["inventory"], carried);
    EXPECT_EQ(r["bought"], json::object());
    int lost = 0;
    for (auto& [kind, health] : r["damageBy"].items()) {
        EXPECT_EQ(kind.rfind("zombie", 0), 0u) << kind;
        lost += health.get<int>();
    }
    EXPECT_EQ(lost, 100) << r["damageBy"];
}

}  // namespace
