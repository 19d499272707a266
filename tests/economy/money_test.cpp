// The currency holder: balances reload from their records at every scene start, the first-start
// grant, damaged records, and banking parts and fuel.
#include "economy/money_player.h"
#include "levels/level_fixture.h"
#include "platform/core/log.h"
#include "shared/saved_keys.h"

using namespace ls;

namespace {

class MoneyTest : public lstest::LevelTest {
  protected:
    MoneyPlayer* Money() { return Comp<MoneyPlayer>(); }
    void PastFirstStart() { Settings::Get().SetInt(keys::LevelFood(2), 0); }
};

}  // namespace

TEST_F(MoneyTest, FirstStartWritesEmptyRecordsAndShowsTheGrant) {
    Load(1);
    EXPECT_EQ(Settings::Get().GetString(keys::kShardsSaveObject), "{\"shardsObject\":0}");
    EXPECT_EQ(Settings::Get().GetString(keys::kCoinsSaveObject), "{\"coinsObject\":0}");
    EXPECT_EQ(MoneyPlayer::coinsCount, 500);
    Step();
    EXPECT_EQ(TextOf("CoinsText"), "500");
    // Until day 1 is won, every scene starts with the grant, whatever was saved.
    MoneyPlayer::coinsCount = 120;
    Money()->SaveCoinsNow();
    Load(1);
    EXPECT_EQ(MoneyPlayer::coinsCount, 500);
}

TEST_F(MoneyTest, BalancesReloadAndUnsavedChangesAreLost) {
    PastFirstStart();
    Settings::Get().SetString(keys::kCoinsSaveObject, "{\"coinsObject\":120}");
    Settings::Get().SetString(keys::kShardsSaveObject, "{\"shardsObject\":12}");
    MoneyPlayer::coinsDelta = 50;
    MoneyPlayer::DeltadetailsCount = 3;
    MoneyPlayer::DeltabenzinCount = 2;
    Load(12);
    EXPECT_EQ(MoneyPlayer::coinsCount, 120);
    EXPECT_EQ(MoneyPlayer::shardsCount, 12);
    EXPECT_EQ(MoneyPlayer::coinsDelta, 0);
    EXPECT_EQ(MoneyPlayer::DeltadetailsCount, 0);
    EXPECT_EQ(MoneyPlayer::DeltabenzinCount, 0);
    MoneyPlayer::coinsCount = 999;
    Load(13);
    EXPECT_EQ(MoneyPlayer::coinsCount, 120);
}

TEST_F(MoneyTest, DamagedRecordsReadAsZeroAndSayWhichKey) {
    PastFirstStart();
    std::vector<std::string> errors;
    LogSink old = SetLogSink([&](LogLevel l, const std::string& tag, const std::string& m) {
        if (l == LogLevel::Error) errors.push_back(tag + ": " + m);
    });
    for (const char* bad : {"{oops", "{\"coinsObject\":\"x\"}", "{\"coinsObject\":1e20}",
                            "{\"coinsObject\":99999999999}", "{\"coinsObject\":18446744073709551615}"}) {
        errors.clear();
        Settings::Get().SetString(keys::kCoinsSaveObject, bad);
        MoneyPlayer::coinsCount = 7;
        Load(12);
        EXPECT_EQ(MoneyPlayer::coinsCount, 0) << bad;
        ASSERT_EQ(errors.size(), 1u) << bad;
        EXPECT_NE(errors[0].find("CoinsSaveObject"), std::string::npos) << errors[0];
    }
    SetLogSink(old);
}

TEST_F(MoneyTest, BankingKeepsWhatWasPickedUpWithinTheCap) {
    Load(53);
    struct Case {
        int saved;  // -1: no key yet
        int picked;
        int expect;  // -1: still no key
    } cases[] = {{24, 3, 25}, {-1, 3, 3}, {10, 0, 10}, {-1, 0, -1}, {0, 30, 25}};
    for (const Case& c : cases) {
        for (const char* key : {keys::kDetails, keys::kBenzin}) {
            SCOPED_TRACE(std::string(key) + " saved " + std::to_string(c.saved) + " picked " +
                         std::to_string(c.picked));
            Settings::Get().DeleteKey(key);
            if (c.saved >= 0) Settings::Get().SetInt(key, c.saved);
            MoneyPlayer::DeltadetailsCount = MoneyPlayer::DeltabenzinCount = c.picked;
            if (std::string(key) == keys::kDetails)
                Money()->DetailsCheck();
            else
                Money()->BenzinCheck();
            EXPECT_EQ(Settings::Get().HasKey(key), c.expect >= 0);
            if (c.expect >= 0) {
                EXPECT_EQ(Settings::Get().GetInt(key), c.expect);
            }
        }
    }
}

TEST_F(MoneyTest, MainMenuLoadsTheBankedResources) {
    Write("scenes/menu.json", R"({"version":1,"objects":[
        {"name":"GameManager","components":[{"type":"MoneyPlayer","shardsText":"@Shards",
          "detailsCountText":"@Details","benzinCountText":"@Benzin","coinsTextWheel":"@WheelCoins"},
          {"type":"CoinsSave"},{"type":"ShardsSave"}]},
        {"name":"Shards","components":[{"type":"Text"}]},
        {"name":"Details","components":[{"type":"Text"}]},
        {"name":"Benzin","components":[{"type":"Text"}]},
        {"name":"WheelCoins","components":[{"type":"Text"}]},
        {"name":"Wheel","active":false}]})");
    Settings::Get().SetInt(keys::kBenzin, 7);
    Load(0);
    EXPECT_EQ(MoneyPlayer::detailsCount, 0);
    EXPECT_EQ(Settings::Get().GetInt(keys::kDetails, -1), 0);
    EXPECT_EQ(MoneyPlayer::benzinCount, 7);
    EXPECT_EQ(TextOf("Details"), "0/25");
    EXPECT_EQ(TextOf("Benzin"), "7/25");
    Step();
    EXPECT_EQ(TextOf("Shards"), "0");
    EXPECT_EQ(TextOf("WheelCoins"), "");  // the wheel's labels follow only while it is shown
    Obj("Wheel")->SetActive(true);
    Step();
    EXPECT_EQ(TextOf("WheelCoins"), "500");

    Money()->WheelCoins(20);
    EXPECT_EQ(Settings::Get().GetString(keys::kCoinsSaveObject), "{\"coinsObject\":520}");
    Money()->GetCrystallDaylyReward(3);
    EXPECT_EQ(Settings::Get().GetString(keys::kShardsSaveObject), "{\"shardsObject\":0}");
    Run(0.2);
    EXPECT_EQ(Settings::Get().GetString(keys::kShardsSaveObject), "{\"shardsObject\":3}");
}
