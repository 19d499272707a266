/*
 * Moves one balance between its class-wide MoneyPlayer counter and its saved record; the two
 * constructors choose the counter, so Save and Load need no knowledge of the currency.
 */
#include "economy/balance_save.h"

#include "economy/money_player.h"
#include "economy/saved_record.h"
#include "platform/core/registry.h"

namespace ls {

void BalanceSave::Save() {
    saved = *balance_;
    economy::SaveIntRecord(key_, member_, saved);
}

void BalanceSave::Load() {
    *balance_ = economy::LoadIntRecord(key_, member_, what_);
}

CoinsSave::CoinsSave() : BalanceSave(kKey, kMember, MoneyPlayer::coinsCount, "coins") {}
ShardsSave::ShardsSave() : BalanceSave(kKey, kMember, MoneyPlayer::shardsCount, "crystals") {}

// Scene files call the ops by these names.
LS_COMPONENT(CoinsSave) {
    // Save is inherited, so it is registered under the per-currency name by hand.
    t.Op("SaveCoins", &CoinsSave::Save);
    t.Op("LoadCoins", &CoinsSave::Load);
}

LS_COMPONENT(ShardsSave) {
    t.Op("SaveShards", &ShardsSave::Save);
    t.Op("LoadShards", &ShardsSave::Load);
}

}  // namespace ls
