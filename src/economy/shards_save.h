#pragma once
// ShardsSave: writes and reads the crystal balance (MoneyPlayer.shardsCount) as the record
// {"shardsObject":N} under the saved key "ShardsSaveObject", whose absence marks the first start.
#include "platform/core/component.h"
#include "shared/saved_keys.h"

namespace ls {

class ShardsSave : public Component {
  public:
    static constexpr const char* kKey = keys::kShardsSaveObject;
    static constexpr const char* kMember = "shardsObject";

    int shards = 0;  ///< the balance written by the last save

    /// Writes the current crystal balance and saves the store.
    void SaveShards();
    /// Sets the crystal balance from the saved record (0 when missing; a damaged one is set aside).
    void LoadShards();
};

}  // namespace ls
