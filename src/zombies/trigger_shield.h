#pragma once
// TriggerShieldLeft / TriggerShieldRight: trigger areas at the sides of the house that push every
// zombie standing in them towards the ladders, once a physics step (EnemyAI::MoveLeftToLader /
// MoveRightToLader, which do nothing while the zombie climbs or drops). One behaviour, two
// directions.
#include "platform/core/component.h"

namespace ls {

class TriggerShield : public Component {
  public:
    void OnTriggerStay2D(Collider2D* other) override;

  protected:
    explicit TriggerShield(bool pushLeft) : pushLeft_(pushLeft) {}

  private:
    bool pushLeft_;
};

class TriggerShieldLeft : public TriggerShield {
  public:
    TriggerShieldLeft() : TriggerShield(true) {}
};

class TriggerShieldRight : public TriggerShield {
  public:
    TriggerShieldRight() : TriggerShield(false) {}
};

}  // namespace ls
