/*
 * Passes the crystal balance between MoneyPlayer's class-wide counter and its saved record;
 * `shards` is refreshed by a save and left alone by a load.
 */
#include "economy/shards_save.h"

#include "economy/money_player.h"
#include "economy/saved_record.h"
#include "platform/core/registry.h"

namespace ls {

void ShardsSave::SaveShards() {
    shards = MoneyPlayer::shardsCount;
    economy::SaveIntRecord(kKey, kMember, shards);
}

void ShardsSave::LoadShards() {
    MoneyPlayer::shardsCount = economy::LoadIntRecord(kKey, kMember, "crystals");
}

LS_COMPONENT(ShardsSave) {
    LS_OPS(ShardsSave, SaveShards, LoadShards);
}

}  // namespace ls
