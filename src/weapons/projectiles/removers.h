#pragma once
// Small companions of the shots: effect removers (the pistols' muzzle flashes go after 0.5 s, the
// shotgun pellets and the cannon's smoke after 1 s), the broken-weapon look that hides itself, and
// the names the templates carry without behaviour.
#include "platform/core/component.h"

namespace ls {

/// Removes its object `after` seconds after it starts.
class TimedRemove : public Component {
  public:
    float after = 0.5f;
    void Start() override;
};

class PistolsDestroy : public TimedRemove {};
class DestroyShotgunBullet : public TimedRemove {
  public:
    DestroyShotgunBullet() { after = 1; }
};
class destroyCannonShoot : public TimedRemove {
  public:
    destroyCannonShoot() { after = 1; }
};

/// Hides its object as soon as the object starts, and again 2 s later.
class Broken : public Component {
  public:
    void Start() override;
    void Nou();
};

/// On the revolver's reload look: no behaviour.
class RevolverReady : public Component {};

/// The attack button's own component: the press goes to the held-item controller.
class ButtonAttack : public Component {
  public:
    void AttackForTheHorde() {}
};

}  // namespace ls
