// Analytics events go to a file in the save folder, one JSON line each; a file that cannot be
// written costs one warning and nothing else.
#include "platform/analytics/analytics.h"

#include <nlohmann/json.hpp>

#include "levels/level_fixture.h"
#include "platform/core/log.h"
#include "shared/saved_keys.h"

using namespace ls;

namespace {

class AnalyticsTest : public lstest::LevelTest {
  protected:
    void SetUp() override {
        lstest::LevelTest::SetUp();
        AnalyticsClient::Get().Clear();
        save_ = dir_ / "save";
        ASSERT_TRUE(Settings::Get().Open(save_.string()));
    }
    void TearDown() override {
        Settings::Get().Close();
        lstest::LevelTest::TearDown();
    }
    std::vector<nlohmann::json> Lines() {
        std::vector<nlohmann::json> out;
        std::ifstream in(save_ / AnalyticsClient::kFileName);
        for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
        return out;
    }
    std::filesystem::path save_;
};

}  // namespace

TEST_F(AnalyticsTest, FirstStartAndMilestonesAreAppendedToTheSaveFolder) {
    Load(5);
    Load(5);
    Load(6);
    std::vector<nlohmann::json> lines = Lines();
    ASSERT_EQ(lines.size(), 3u);
    const char* expect[] = {"get_first_start", "open_level_five", "open_level_six"};
    for (size_t i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i]["event"], expect[i]);
        EXPECT_EQ(lines[i]["params"], nlohmann::json({{expect[i], 1}}));
        EXPECT_TRUE(lines[i]["time"].is_string());
    }
}

TEST_F(AnalyticsTest, AnUnwritableFileWarnsOnceAndTheGameGoesOn) {
    std::filesystem::create_directories(save_ / AnalyticsClient::kFileName);  // a folder in its place
    std::vector<std::string> warnings;
    LogSink old = SetLogSink([&](LogLevel l, const std::string& tag, const std::string& m) {
        if (l != LogLevel::Info) warnings.push_back(tag + ": " + m);
    });
    Load(1);
    Load(2);
    SetLogSink(old);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0].rfind("ANALYTICS: ", 0), 0u) << warnings[0];
    // The progress itself is kept and the events of the run are still known.
    EXPECT_EQ(Settings::Get().GetInt(keys::kFirstLevelPlayed), 1);
    EXPECT_EQ(Settings::Get().GetInt(keys::kSecondLevelPlayed), 1);
    EXPECT_EQ(AnalyticsClient::Get().Count("open_level_two"), 1);
    EXPECT_EQ(MoneyPlayer::coinsCount, 500);
}
