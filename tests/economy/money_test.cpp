// The currency holder: balances reload from their records at every scene start, the first-start
// grant, the milestones, damaged records, banking parts and fuel, and the menu's labels.
#include "economy/money_player.h"
#include "levels/level_fixture.h"
#include "platform/analytics/analytics.h"
#include "platform/core/log.h"
#include "shared/saved_keys.h"

using namespace ls;

namespace {

// Checks how balances move between the saved records, the static counters of MoneyPlayer and the
// labels on screen. A typical test puts records into the settings, loads a level through the level
// fixture, then compares the counters, the rewritten records and the analytics log. The counters
// are static and outlive a scene, so a test can spoil them before a load and see whether the load
// puts them right. Records that matter to a load must be written before it, and labels are read
// after a Step.
class MoneyTest : public lstest::LevelTest {
  protected:
    MoneyPlayer* Money() { return Comp<MoneyPlayer>(); }
    // The presence of this key matters, not its value, which is 0. With it a load takes the coins
    // from their record; without it the load gives the grant of 500.
    void PastFirstStart() { Settings::Get().SetInt(keys::LevelFood(2), 0); }
    AnalyticsClient& Analytics() { return AnalyticsClient::Get(); }
    void SetUp() override {
        lstest::LevelTest::SetUp();
        // The analytics client is shared by the whole process, so events from an earlier test
        // would otherwise be counted here.
        Analytics().Clear();
    }
};

}  // namespace

TEST_F(MoneyTest, FirstStartWritesEmptyRecordsAndShowsTheGrant) {
    Load(1);
    // The grant exists only in the counter: the coin record says 0 while coinsCount is 500.
    EXPECT_EQ(Settings::Get().GetString(keys::kShardsSaveObject), "{\"shardsObject\":0}");
    EXPECT_EQ(Settings::Get().GetString(keys::kCoinsSaveObject), "{\"coinsObject\":0}");
    EXPECT_EQ(MoneyPlayer::coinsCount, 500);
    EXPECT_EQ(Analytics().Count("get_first_start"), 1);
    Step();
    EXPECT_EQ(TextOf("CoinsText"), "500");
    // Buying in day 1, dying and retrying: until day 1 is won every scene starts with the grant,
    // whatever was saved, and the first start is not logged again.
    MoneyPlayer::coinsCount = 120;
    Money()->SaveCoinsNow();
    Load(1);
    EXPECT_EQ(MoneyPlayer::coinsCount, 500);
    EXPECT_EQ(Analytics().Count("get_first_start"), 1);
}

TEST_F(MoneyTest, NewGameAfterDayOneWasWonStartsWithNoCoinsAndKeepsTheCrystals) {
    PastFirstStart();
    Settings::Get().SetString(keys::kCoinsSaveObject, "{\"coinsObject\":800}");
    Settings::Get().SetString(keys::kShardsSaveObject, "{\"shardsObject\":9}");
    // The list covers the coin record but not the crystal record, so the 800 coins go and the 9
    // crystals stay.
    for (const std::string& k : keys::NewGameDeletes()) Settings::Get().DeleteKey(k);
    Load(1);
    EXPECT_EQ(MoneyPlayer::coinsCount, 0);
    EXPECT_EQ(MoneyPlayer::shardsCount, 9);
    EXPECT_EQ(Settings::Get().GetString(keys::kCoinsSaveObject), "{\"coinsObject\":0}");
    // The surviving crystal record is what keeps this from being logged as a first start.
    EXPECT_EQ(Analytics().Count("get_first_start"), 0);
}

TEST_F(MoneyTest, BalancesReloadAndUnsavedChangesAreLost) {
    PastFirstStart();
    Settings::Get().SetString(keys::kCoinsSaveObject, "{\"coinsObject\":120}");
    Settings::Get().SetString(keys::kShardsSaveObject, "{\"shardsObject\":12}");
    // Pending amounts left over from an earlier scene; the load must clear them without adding
    // them to the balances.
    MoneyPlayer::coinsDelta = 50;
    MoneyPlayer::DeltadetailsCount = 3;
    MoneyPlayer::DeltabenzinCount = 2;
    Load(12);
    EXPECT_EQ(MoneyPlayer::coinsCount, 120);
    EXPECT_EQ(MoneyPlayer::shardsCount, 12);
    EXPECT_EQ(MoneyPlayer::coinsDelta, 0);
    EXPECT_EQ(MoneyPlayer::DeltadetailsCount, 0);
    EXPECT_EQ(MoneyPlayer::DeltabenzinCount, 0);
    // Changed in memory only, with no save, so the next load goes back to the recorded 120.
    MoneyPlayer::coinsCount = 999;
    Load(13);
    EXPECT_EQ(MoneyPlayer::coinsCount, 120);
}

TEST_F(MoneyTest, DamagedRecordsAreSetAsideAndStartAtZeroOnce) {
    PastFirstStart();
    std::vector<std::string> errors;
    // Only errors are collected, so warnings and information from a load do not disturb the counts
    // below.
    LogSink old = SetLogSink([&](LogLevel l, const std::string& tag, const std::string& m) {
        if (l == LogLevel::Error) errors.push_back(tag + ": " + m);
    });
    // The damage ranges from broken JSON to sound JSON with a wrong value: text instead of a
    // number, a missing member, an array, or a number too large for the counter, as 99999999999 is
    // against a limit of 2147483647.
    struct Case {
        const char* key;
        const char* member;
        const char* bad;  // nullptr: an int where the text belongs
    } cases[] = {{keys::kCoinsSaveObject, "coinsObject", "{oops"},
                 {keys::kCoinsSaveObject, "coinsObject", "{\"coinsObject\":\"x\"}"},
                 {keys::kCoinsSaveObject, "coinsObject", "{\"coinsObject\":1e20}"},
                 {keys::kCoinsSaveObject, "coinsObject", "{\"coinsObject\":99999999999}"},
                 {keys::kCoinsSaveObject, "coinsObject", "{\"coinsObject\":18446744073709551615}"},
                 {keys::kCoinsSaveObject, "coinsObject", "{\"shardsObject\":4}"},
                 {keys::kCoinsSaveObject, "coinsObject", ""},
                 {keys::kCoinsSaveObject, "coinsObject", nullptr},
                 {keys::kShardsSaveObject, "shardsObject", "[12]"},
                 {keys::kShardsSaveObject, "shardsObject", nullptr}};
    for (const Case& c : cases) {
        // An int record is expected to be set aside as its decimal text, so "250" serves the same
        // comparison as the text cases.
        const std::string bad = c.bad ? c.bad : "250";
        SCOPED_TRACE(std::string(c.key) + " " + bad);
        // Both records start out good and then one is spoilt, so the untouched one shows that the
        // damage does not spread.
        Settings::Get().SetString(keys::kCoinsSaveObject, "{\"coinsObject\":40}");
        Settings::Get().SetString(keys::kShardsSaveObject, "{\"shardsObject\":6}");
        // Removes the copy the previous case set aside; otherwise the check below could pass on an
        // old one.
        Settings::Get().DeleteKey(keys::Damaged(c.key));
        if (c.bad)
            Settings::Get().SetString(c.key, c.bad);
        else
            Settings::Get().SetInt(c.key, 250);
        errors.clear();
        Analytics().Clear();
        Load(12);
        // Wrapping one side in a std::string compares the characters; two plain char pointers
        // would compare addresses.
        const bool coins = c.key == std::string(keys::kCoinsSaveObject);
        // A bad coin record gives 0 coins and 6 crystals, a bad crystal record 40 coins and 0
        // crystals.
        EXPECT_EQ(MoneyPlayer::coinsCount, coins ? 0 : 40);
        EXPECT_EQ(MoneyPlayer::shardsCount, coins ? 6 : 0);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_NE(errors[0].find(c.key), std::string::npos) << errors[0];
        // What was there is kept, the record starts over, and a damaged crystal record is no first
        // start.
        EXPECT_EQ(Settings::Get().GetString(keys::Damaged(c.key)), bad);
        EXPECT_EQ(Settings::Get().GetString(c.key), "{\"" + std::string(c.member) + "\":0}");
        EXPECT_EQ(Analytics().Count("get_first_start"), 0);
        // The second load reads the fresh zero record, so it adds no error and leaves the copy
        // that was set aside as it was.
        Load(13);
        EXPECT_EQ(errors.size(), 1u) << "reported once";
        EXPECT_EQ(Settings::Get().GetString(keys::Damaged(c.key)), bad);
    }
    SetLogSink(old);
}

TEST_F(MoneyTest, EachMilestoneIsMarkedAndLoggedOnceWithItsOwnParameter) {
    struct Case {
        int level;
        const char* key;  // "" : no milestone
        const char* event;
    } cases[] = {{1, "FirstLevelPlayed", "open_level_one"},
                 {3, "ThirdLevelPlayed", "open_level_tree"},
                 {5, "LevelPlayed5", "open_level_five"},
                 {6, "SixLevelPlayed", "open_level_six"},
                 {30, "LevelPlayed30", "open_level_therty"},
                 {50, "LevelPlayed50", "open_level_fifty"},
                 {9, "", ""},
                 {51, "", ""}};
    Settings::Get().SetString(keys::kShardsSaveObject, "{\"shardsObject\":0}");  // not the first start
    for (const Case& c : cases) {
        SCOPED_TRACE(c.level);
        // The log grows from case to case, so each case is measured against its size beforehand.
        const size_t before = Analytics().Logged().size();
        // The first load sets the mark under the key and logs the event; the second finds the mark
        // and must log nothing.
        for (int replay = 0; replay < 2; ++replay) Load(c.level);
        if (!*c.key) {
            EXPECT_EQ(Analytics().Logged().size(), before);
            continue;
        }
        // The default of -1 tells a missing key from a stored value.
        EXPECT_EQ(Settings::Get().GetInt(c.key, -1), 1);
        ASSERT_EQ(Analytics().Logged().size(), before + 1);
        const AnalyticsClient::Event& e = Analytics().Logged().back();
        EXPECT_EQ(e.name, c.event);
        EXPECT_EQ(e.paramName, c.event);
        EXPECT_EQ(e.value, 1);
    }
    // A store cleared by a reinstall logs them again.
    Analytics().Clear();
    Settings::Get().DeleteAll();
    // With the crystal record and the milestone mark both gone, a single load logs two events.
    Load(5);
    EXPECT_EQ(Analytics().Count("get_first_start"), 1);
    EXPECT_EQ(Analytics().Count("open_level_five"), 1);
}

// Banking adds the picked amount to the saved one and stops at 25: 24 + 3 would be 27 and is
// stored as 25, and 0 + 30 also ends at 25. Picking up nothing with no key saved must not create
// the key.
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
            // Both counters get the same amount, so one table serves details and fuel alike.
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
    // The scene gives MoneyPlayer its labels but no reference to the Wheel object, which starts
    // inactive.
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
    // Only the fuel was saved beforehand, so this shows that loading the menu creates the missing
    // details record at 0.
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
    EXPECT_EQ(Money()->wheel.Get(), Obj("Wheel"));
    Obj("Wheel")->SetActive(false);
    // Differs from the 500 on the label, so a label that still followed the hidden wheel would
    // show up.
    MoneyPlayer::coinsCount = 510;
    Step();
    EXPECT_EQ(TextOf("WheelCoins"), "500");
    // The reference is held only while the wheel is active, and the Step after hiding it drops it.
    EXPECT_EQ(Money()->wheel.Get(), nullptr);
    // Restores the balance so that the prize of 20 below gives 520.
    MoneyPlayer::coinsCount = 500;

    Money()->WheelCoins(20);
    EXPECT_EQ(Settings::Get().GetString(keys::kCoinsSaveObject), "{\"coinsObject\":520}");
    Money()->GetCrystallDaylyReward(3);
    // The wheel's coins are recorded at once, but the daily crystals are not: the record still
    // says 0 right after the call and reaches 3 once 0.2 seconds have run.
    EXPECT_EQ(Settings::Get().GetString(keys::kShardsSaveObject), "{\"shardsObject\":0}");
    Run(0.2);
    EXPECT_EQ(Settings::Get().GetString(keys::kShardsSaveObject), "{\"shardsObject\":3}");
}

// Prizes must stop at the largest int. 2147483640 + 20 would pass 2147483647 and is held there,
// while the crystals already start at that limit and must stay on it through two prizes.
TEST_F(MoneyTest, PrizesOnAHugeSavedBalanceDoNotWrapIt) {
    PastFirstStart();
    Settings::Get().SetString(keys::kCoinsSaveObject, "{\"coinsObject\":2147483640}");
    Settings::Get().SetString(keys::kShardsSaveObject, "{\"shardsObject\":2147483647}");
    Load(12);
    Money()->WheelCoins(20);
    Money()->WheelShards(2);
    Money()->GetCrystallDaylyReward(5);
    EXPECT_EQ(MoneyPlayer::coinsCount, 2147483647);
    EXPECT_EQ(MoneyPlayer::shardsCount, 2147483647);
    EXPECT_EQ(Settings::Get().GetString(keys::kCoinsSaveObject), "{\"coinsObject\":2147483647}");
}
