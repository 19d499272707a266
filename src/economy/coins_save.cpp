#include "economy/coins_save.h"

#include "economy/money_player.h"
#include "economy/saved_record.h"
#include "platform/core/registry.h"
#include "platform/core/settings.h"

namespace ls {

void CoinsSave::SaveCoins() {
    coins = MoneyPlayer::coinsCount;
    economy::WriteIntRecord(kKey, kMember, coins);
    Settings::Get().Save();
}

void CoinsSave::LoadCoins() {
    int v = 0;
    economy::ReadIntRecord(kKey, kMember, v);
    MoneyPlayer::coinsCount = v;
}

LS_COMPONENT(CoinsSave) {
    t.Op("SaveCoins", &CoinsSave::SaveCoins);
    t.Op("LoadCoins", &CoinsSave::LoadCoins);
}

}  // namespace ls
