#pragma once
// plus5Coins: the floating "+coins" label that a kill's payout leaves at the player. It rises by
// Speed units every frame and removes itself 3 s after it appears. All four label templates
// carry it.
#include "platform/core/component.h"

namespace ls {

class plus5Coins : public Component {
  public:
    static constexpr double kLifetime = 3;  ///< seconds until the label removes itself

    float Speed = 0.01f;  ///< rise per frame, units

    void Awake() override;
    void Update() override;
};

}  // namespace ls
