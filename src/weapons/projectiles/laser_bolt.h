#pragma once
// LaserPistolet and LaserPushka: visible laser bolts. At the first contact they leave their impact
// effect and are gone (the beams' damage is dealt by the guns' rays).
#include "platform/core/registry.h"
#include "weapons/projectiles/projectile.h"

namespace ls {

class LaserPistolet : public Projectile {
  public:
    LaserPistolet() { damage = 0; }
    TemplateRef impactEffect;
    void OnTriggerEnter2D(Collider2D* other) override;
};

class LaserPushka : public LaserPistolet {};

}  // namespace ls
