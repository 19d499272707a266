#pragma once
// The coin pickups a dead zombie leaves: CoinsDrop (15 coins), CoinsDropBoss (100) and
// CoinsDrop1Coins (1, sewer and forest). Each frame until it has paid, the first collider within
// `radius` that carries the player's health makes it pay once through PlayerHealth
// (DropCoinsMob, DropCoinsBoss, DropCoinsMobInKanalisationOrForest) and the pickup disappears at
// once; unpicked, it vanishes 15 s after it was created. One behaviour, three payouts.
#include "platform/core/component.h"

namespace ls {

class PlayerHealth;

class CoinsPickup : public Component {
  public:
    float radius = 1;   ///< designer-set pick-up distance, units
    bool drop = false;  ///< has paid

    static constexpr double kLifetime = 15;

    using Payout = void (PlayerHealth::*)();

    void Awake() override;
    void Update() override;

  protected:
    explicit CoinsPickup(Payout payout) : payout_(payout) {}

  private:
    Payout payout_;
};

class CoinsDrop : public CoinsPickup {
  public:
    CoinsDrop();
};

class CoinsDropBoss : public CoinsPickup {
  public:
    CoinsDropBoss();
};

class CoinsDrop1Coins : public CoinsPickup {
  public:
    CoinsDrop1Coins();
};

}  // namespace ls
