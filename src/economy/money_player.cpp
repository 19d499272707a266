#include "economy/money_player.h"

#include <algorithm>

#include "economy/coins_save.h"
#include "economy/saved_record.h"
#include "economy/shards_save.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/settings.h"
#include "platform/ui/widgets.h"
#include "presentation/audio_manager.h"
#include "shared/level_table.h"

namespace ls {

namespace {
void Show(const Handle<Text>& t, const std::string& s) {
    if (Text* x = t.Get()) x->SetText(s);
}
}  // namespace

void MoneyPlayer::Awake() {
    lvl = Engine::Get().activeScene().buildIndex;
    coinsSave = gameObject()->GetComponent<CoinsSave>();
    shardsSave = gameObject()->GetComponent<ShardsSave>();
    coinsDelta = 0;
    DeltadetailsCount = 0;
    DeltabenzinCount = 0;

    Settings& s = Settings::Get();
    if (!s.HasKey(ShardsSave::kKey)) {
        shardsCount = 0;
        SaveShardsHier();
    } else {
        shardsCount = economy::LoadIntRecord(ShardsSave::kKey, ShardsSave::kMember);
    }
    if (!s.HasKey(CoinsSave::kKey)) {
        coinsCount = 0;
        SaveCoinsNow();
    } else {
        coinsCount = economy::LoadIntRecord(CoinsSave::kKey, CoinsSave::kMember);
    }
    // Until level 1 is won every scene starts with the grant; it reaches the store with the next
    // coin save.
    if (!s.HasKey(keys::LevelFood(2))) coinsCount = kFirstStartCoins;

    if (lvl == 0) {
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
    if (CoinsSave* c = coinsSave.Get()) return c->SaveCoins();
    economy::SaveIntRecord(CoinsSave::kKey, CoinsSave::kMember, coinsCount);
}

void MoneyPlayer::SaveShardsHier() {
    if (ShardsSave* c = shardsSave.Get()) return c->SaveShards();
    economy::SaveIntRecord(ShardsSave::kKey, ShardsSave::kMember, shardsCount);
}

void MoneyPlayer::Bank(const char* key, int delta) {
    if (delta <= 0) return;
    Settings& s = Settings::Get();
    // A first banking keeps everything picked up (not just one), within the cap.
    int banked = s.HasKey(key) ? s.GetInt(key) : 0;
    s.SetInt(key, std::min(banked + delta, kResourceCap));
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
    coinsCount += coinsPrize;
    SaveCoinsNow();
}

void MoneyPlayer::WheelShards(int shardsPrize) {
    AudioManager::PlayNamed("spinAward");
    shardsCount += shardsPrize;
    SaveShardsHier();
}

void MoneyPlayer::GetCrystallDaylyReward(int count) {
    shardsCount += count;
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
