#pragma once
// CoinsSave: writes and reads the coin balance (MoneyPlayer.coinsCount) as the record
// {"coinsObject":N} under the saved key "CoinsSaveObject". Sits on "GameManager" next to the
// MoneyPlayer.
#include "platform/core/component.h"
#include "shared/saved_keys.h"

namespace ls {

class CoinsSave : public Component {
  public:
    static constexpr const char* kKey = keys::kCoinsSaveObject;
    static constexpr const char* kMember = "coinsObject";

    int coins = 0;  ///< the balance written by the last save

    /// Writes the current balance and saves the store.
    void SaveCoins();
    /// Sets the balance from the saved record (0 when it is missing; a damaged one is set aside).
    void LoadCoins();
};

}  // namespace ls
