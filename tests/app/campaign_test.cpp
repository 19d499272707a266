// The campaign through the real program: the bot plays days one after the other on one save
// folder, each day in a process of its own; a lost day is played again, up to three attempts;
// the balance report plays several seeds in parallel processes and sums the days up.
#include "app/campaign/campaign.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

#include "app/runner.h"
#include "platform/core/settings.h"
#include "shared/saved_keys.h"

using namespace ls;
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

class CampaignRunTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("ls_campaign_run_" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Runs the program with `args` and the report into the test folder; the exit code, the report
    // in report_ and what it printed in out_.
    int Run(std::vector<std::string> args) {
        args.insert(args.begin(), "laststorey");
        args.push_back("--report");
        args.push_back((dir_ / "report.json").string());
        std::vector<char*> argv;
        for (auto& a : args) argv.push_back(a.data());
        ::testing::internal::CaptureStdout();
        const int code = RunCommandLine(static_cast<int>(argv.size()), argv.data());
        out_ = ::testing::internal::GetCapturedStdout();
        report_ = json::parse(std::ifstream(dir_ / "report.json"), nullptr, false);
        return code;
    }
    fs::path dir_;
    json report_;
    std::string out_;
};

TEST_F(CampaignRunTest, TwoDaysWonOneAfterTheOtherOnOneSave) {
    const fs::path save = dir_ / "save";
    ASSERT_EQ(Run({"--campaign", "1-2", "--seed", "1", "--autoplay", "--save-dir", save.string()}), 0)
        << out_;
    ASSERT_TRUE(report_.is_object());
    EXPECT_EQ(report_["mode"], "campaign");
    EXPECT_EQ(report_["won"], true);
    const json& days = report_["campaigns"][0]["days"];
    ASSERT_EQ(days.size(), 2u);
    for (int i = 0; i < 2; ++i) {
        const json& a = days[i]["attempts"].back();
        EXPECT_EQ(a["outcome"], "victory") << days[i].dump();
        EXPECT_GE(a["stars"].get<int>(), 1) << days[i].dump();
        EXPECT_EQ(a["nextScene"], "Day_" + std::to_string(i + 2)) << days[i].dump();
        EXPECT_TRUE(a["bought"].is_object() && a["damageBy"].is_object()) << a.dump();
    }
    // Day 1 was played on a fresh save with the 500 coins of a first start; day 2 on what it left.
    const json& one = days[0]["attempts"].back();
    EXPECT_EQ(days[0]["attempts"][0]["seed"], campaign::AttemptSeed(1, 1, 1));
    EXPECT_FALSE(one["bought"].empty()) << "the bot bought nothing on day 1";
    // The save folder holds the campaign's progress: both days' stars and day 3 opened.
    Settings::Get().Open(save.string());
    EXPECT_GE(Settings::Get().GetInt(keys::LevelFood(1), -1), 1);
    EXPECT_GE(Settings::Get().GetInt(keys::LevelFood(2), -1), 1);
    EXPECT_TRUE(Settings::Get().HasKey(keys::LevelFood(3)));
    Settings::Get().Close();
    // The table printed on standard output: one line per day under the title.
    EXPECT_NE(out_.find("Days 1-2, seed 1"), std::string::npos) << out_;
    EXPECT_NE(out_.find("\n1 "), std::string::npos) << out_;
    EXPECT_NE(out_.find("\n2 "), std::string::npos) << out_;
}

TEST_F(CampaignRunTest, LostDaysAreTriedThreeTimesAndTheSeedsRunInParallel) {
    // Three seconds a day: every attempt ends unfinished, so each day is played three times.
    EXPECT_EQ(
        Run({"--campaign", "1-2", "--autoplay", "--seconds", "3", "--save-dir", (dir_ / "save").string()}),
        1);
    ASSERT_TRUE(report_.is_object());
    EXPECT_EQ(report_["won"], false);
    for (const json& d : report_["campaigns"][0]["days"]) {
        EXPECT_EQ(d["won"], false);
        ASSERT_EQ(d["attempts"].size(), 3u) << d.dump();
        std::set<unsigned long long> seeds;
        for (const json& a : d["attempts"]) {
            EXPECT_EQ(a["outcome"], "running") << a.dump();
            seeds.insert(a["seed"].get<unsigned long long>());
        }
        EXPECT_EQ(seeds.size(), 3u) << "every attempt plays a seed of its own";
    }

    // The balance run: three seeds in two processes at a time, in seed order in the report.
    EXPECT_EQ(Run({"--balance", "2-3", "--seeds", "3", "--seed", "7", "--jobs", "2", "--seconds", "3"}), 0);
    ASSERT_TRUE(report_.is_object());
    EXPECT_EQ(report_["mode"], "balance");
    EXPECT_EQ(report_["seeds"], json({7, 8, 9}));
    EXPECT_EQ(report_["jobs"], 2);
    ASSERT_EQ(report_["table"].size(), 2u);
    EXPECT_EQ(report_["table"][0]["day"], 2);
    EXPECT_EQ(report_["table"][0]["seeds"], 3);
    EXPECT_EQ(report_["table"][0]["attempts"], 9);
    EXPECT_EQ(report_["table"][0]["winsFirst"], 0);
    for (int i = 0; i < 3; ++i) {
        const json& c = report_["campaigns"][i];
        EXPECT_EQ(c["seed"], 7 + i);
        ASSERT_EQ(c["days"].size(), 2u) << c.dump();
        EXPECT_EQ(c["days"][0]["attempts"][0]["seed"], campaign::AttemptSeed(7 + i, 2, 1));
    }
    EXPECT_NE(out_.find("Days 2-3, 3 seeds (7 to 9)"), std::string::npos) << out_;
}

}  // namespace
