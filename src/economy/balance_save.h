#pragma once
// The components that write and read the two MoneyPlayer balances, each as a one-number record
// under its saved key. Both sit on "GameManager" next to the MoneyPlayer:
//   CoinsSave   coinsCount  as {"coinsObject":N}  under "CoinsSaveObject";
//   ShardsSave  shardsCount as {"shardsObject":N} under "ShardsSaveObject", whose absence marks
//               the first start.
#include "platform/core/component.h"
#include "shared/saved_keys.h"

namespace ls {

/// One balance and its record; the two components below differ only in this.
class BalanceSave : public Component {
  public:
    int saved = 0;  ///< the balance written by the last save

    /// Writes the current balance and saves the store.
    void Save();
    /// Sets the balance from the saved record (0 when it is missing; a damaged one is set aside).
    void Load();

  protected:
    /// `what` names the balance in the error about a damaged record ("coins").
    BalanceSave(const char* key, const char* member, int& balance, const char* what)
        : key_(key), member_(member), balance_(&balance), what_(what) {}

  private:
    const char* key_;
    const char* member_;
    int* balance_;
    const char* what_;
};

class CoinsSave : public BalanceSave {
  public:
    static constexpr const char* kKey = keys::kCoinsSaveObject;
    static constexpr const char* kMember = "coinsObject";
    CoinsSave();
};

class ShardsSave : public BalanceSave {
  public:
    static constexpr const char* kKey = keys::kShardsSaveObject;
    static constexpr const char* kMember = "shardsObject";
    ShardsSave();
};

}  // namespace ls
