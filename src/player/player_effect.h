#pragma once
// PlayerEffect: a short-lived effect copy spawned at the player (blood, poison cloud, dizziness
// stars, teleport flash) that removes itself `lifetime` seconds after it appears.
#include "platform/core/component.h"

namespace ls {

class PlayerEffect : public Component {
  public:
    float lifetime = 1;  ///< seconds of scaled time until the copy is removed

    void Start() override;
};

}  // namespace ls
