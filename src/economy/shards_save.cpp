#include "economy/shards_save.h"

#include "economy/money_player.h"
#include "economy/saved_record.h"
#include "platform/core/registry.h"
#include "platform/core/settings.h"

namespace ls {

void ShardsSave::SaveShards() {
    shards = MoneyPlayer::shardsCount;
    economy::WriteIntRecord(kKey, kMember, shards);
    Settings::Get().Save();
}

void ShardsSave::LoadShards() {
    int v = 0;
    economy::ReadIntRecord(kKey, kMember, v);
    MoneyPlayer::shardsCount = v;
}

LS_COMPONENT(ShardsSave) {
    t.Op("SaveShards", &ShardsSave::SaveShards);
    t.Op("LoadShards", &ShardsSave::LoadShards);
}

}  // namespace ls
