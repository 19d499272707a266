/*
 * Copies the coin balance from MoneyPlayer's class-wide counter into its saved record and back;
 * `coins` changes on a save, not on a load.
 */
#include "economy/coins_save.h"

#include "economy/money_player.h"
#include "economy/saved_record.h"
#include "platform/core/registry.h"

namespace ls {

void CoinsSave::SaveCoins() {
    coins = MoneyPlayer::coinsCount;
    economy::SaveIntRecord(kKey, kMember, coins);
}

void CoinsSave::LoadCoins() {
    MoneyPlayer::coinsCount = economy::LoadIntRecord(kKey, kMember, "coins");
}

LS_COMPONENT(CoinsSave) {
    LS_OPS(CoinsSave, SaveCoins, LoadCoins);
}

}  // namespace ls
