/*
 * Keeps the currency counters in step with the saved store, the labels and analytics. Awake loads
 * the balances, applies the starting grant and marks a milestone level; Update then copies coins
 * and crystals to the labels each frame, so code that changes them has no label to refresh. Prizes
 * change a counter first and save after, through the saver component if the object has one. Parts
 * and fuel gathered in a level wait in the delta counters until Bank adds them to the store.
 */
#include "economy/money_player.h"

#include <algorithm>

#include "economy/balance_save.h"
#include "economy/saved_record.h"
#include "platform/analytics/analytics.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/settings.h"
#include "platform/ui/widgets.h"
#include "presentation/audio_manager.h"
#include "shared/saved_keys.h"

namespace ls {

namespace {
void Show(const Handle<Text>& t, const std::string& s) {
    if (Text* x = t.Get()) x->SetText(s);
}

constexpr const char* kFirstStartEvent = "get_first_start";

// The analytics event of each level's first start; its key comes from keys::MilestoneKey.
struct Milestone {
    int level;
    const char* event;
};
constexpr Milestone kMilestones[] = {
    {1, "open_level_one"},         {2, "open_level_two"},         {3, "open_level_tree"},
    {4, "open_level_four"},        {5, "open_level_five"},        {6, "open_level_six"},
    {7, "open_level_seven"},       {8, "open_level_eight"},       {15, "open_level_fifteen"},
    {20, "open_level_twenty"},     {25, "open_level_twentyfive"}, {30, "open_level_therty"},
    {35, "open_level_thertyfive"}, {40, "open_level_fourty"},     {45, "open_level_fourtyfive"},
    {50, "open_level_fifty"},
};
}  // namespace

// The saver handles are fetched before the store is touched, because the first-start branches
// below already save through them.
void MoneyPlayer::Awake() {
    lvl = Engine::Get().activeScene().buildIndex;
    coinsSave = gameObject()->GetComponent<CoinsSave>();
    shardsSave = gameObject()->GetComponent<ShardsSave>();
    coinsDelta = 0;
    DeltadetailsCount = 0;
    DeltabenzinCount = 0;

    Settings& s = Settings::Get();
    // Only a store without the crystal record is a first start; a damaged record is set aside
    // and the crystals start at 0, but the player has been here before.
    if (!s.HasKey(keys::kShardsSaveObject)) {
        shardsCount = 0;
        // Creates the record, so the next scene's holder takes the other branch and the event is
        // not logged again.
        SaveShardsHier();
        AnalyticsClient::Get().LogEvent(kFirstStartEvent, kFirstStartEvent, 1);
    } else {
        shardsCount = economy::LoadIntRecord(keys::kShardsSaveObject, ShardsSave::kMember, "crystals");
    }
    // Coins are judged by their own key: a store with crystals but no coin record gets a coin
    // record of 0 and logs no first start.
    if (!s.HasKey(keys::kCoinsSaveObject)) {
        coinsCount = 0;
        SaveCoinsNow();
    } else {
        coinsCount = economy::LoadIntRecord(keys::kCoinsSaveObject, CoinsSave::kMember, "coins");
    }
    // Until level 1 is won every scene starts with the grant; it reaches the store with the next
    // coin save.
    if (!s.HasKey(keys::LevelFood(2))) coinsCount = kFirstStartCoins;

    MarkMilestone(lvl);

    if (lvl == 0) {
        // Reads one resource for the menu, storing 0 for a missing key; nothing here saves that to
        // the file.
        auto load = [&](const char* key) {
            if (!s.HasKey(key)) s.SetInt(key, 0);
            return s.GetInt(key);
        };
        detailsCount = load(keys::kDetails);
        benzinCount = load(keys::kBenzin);
        Show(detailsCountText, std::to_string(detailsCount) + "/25");
        Show(benzinCountText, std::to_string(benzinCount) + "/25");
    }
}

const char* MoneyPlayer::MilestoneEvent(int level) {
    for (const Milestone& m : kMilestones)
        if (m.level == level) return m.event;
    return nullptr;
}

void MoneyPlayer::MarkMilestone(int level) {
    const char* event = MilestoneEvent(level);
    if (!event) return;
    Settings& s = Settings::Get();
    const std::string key = keys::MilestoneKey(level);
    if (s.HasKey(key)) return;
    // The key is saved before the event is logged, so a run that ends in between loses the event
    // instead of sending it twice.
    s.SetInt(key, 1);
    s.Save();
    AnalyticsClient::Get().LogEvent(event, event, 1);
}

void MoneyPlayer::Update() {
    Show(shardsText, std::to_string(shardsCount));
    if (lvl != 0) {
        Show(coinsText, std::to_string(coinsCount));
        return;
    }
    GameObject* w = Engine::Get().Find("Wheel");
    wheel = w;
    if (w) {
        Show(coinsTextWheel, std::to_string(coinsCount));
        Show(shardsTextWheel, std::to_string(shardsCount));
    }
}

void MoneyPlayer::SaveCoinsNow() {
    // Going through the component also updates its `saved` field; both paths write the same key
    // and member.
    if (CoinsSave* c = coinsSave.Get()) return c->Save();
    economy::SaveIntRecord(CoinsSave::kKey, CoinsSave::kMember, coinsCount);
}

void MoneyPlayer::SaveShardsHier() {
    if (ShardsSave* c = shardsSave.Get()) return c->Save();
    economy::SaveIntRecord(ShardsSave::kKey, ShardsSave::kMember, shardsCount);
}

void MoneyPlayer::Bank(const char* key, int delta) {
    // The delta is not cleared here, so a second call in the same level would add the same pickups
    // again.
    if (delta <= 0) return;
    Settings& s = Settings::Get();
    // A first banking keeps everything picked up (not just one), within the cap.
    int banked = s.HasKey(key) ? s.GetInt(key) : 0;
    // With 20 banked and 9 picked up, the sum 29 is stored as 25.
    s.SetInt(key, std::min(economy::AddClamped(banked, delta), kResourceCap));
    s.Save();
}

void MoneyPlayer::DetailsCheck() {
    Bank(keys::kDetails, DeltadetailsCount);
}

void MoneyPlayer::BenzinCheck() {
    Bank(keys::kBenzin, DeltabenzinCount);
}

void MoneyPlayer::WheelCoins(int coinsPrize) {
    AudioManager::PlayNamed("spinAward");
    coinsCount = economy::AddClamped(coinsCount, coinsPrize);
    SaveCoinsNow();
}

void MoneyPlayer::WheelShards(int shardsPrize) {
    AudioManager::PlayNamed("spinAward");
    shardsCount = economy::AddClamped(shardsCount, shardsPrize);
    SaveShardsHier();
}

void MoneyPlayer::GetCrystallDaylyReward(int count) {
    shardsCount = economy::AddClamped(shardsCount, count);
    // Saves whatever the counter holds when the timer fires, so a crystal change within the delay
    // is written too.
    Invoke(
        0.1, [this] { SaveShardsHier(); }, "SaveShardsHier");
}

void MoneyPlayer::BuyWrong() {
    AudioManager::PlayNamed("BuyWrong");
}

LS_COMPONENT(MoneyPlayer) {
    LS_FIELDS(MoneyPlayer, coinsText, shardsText, coinsTextWheel, shardsTextWheel, detailsCountText,
              benzinCountText);
    LS_OPS(MoneyPlayer, DetailsCheck, BenzinCheck, WheelCoins, WheelShards, GetCrystallDaylyReward,
           SaveShardsHier, BuyWrong);
}

}  // namespace ls
