#pragma once
// ZoneDead: a kill zone. Its object carries a trigger collider; a body tagged "Player" that enters
// it takes 100 damage.
#include "platform/core/component.h"

namespace ls {

class ZoneDead : public Component {
  public:
    static constexpr int kDamage = 100;

    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace ls
