#pragma once
// Arrow and BowArrow: the crossbow's bolt and the bow's arrow. A zombie they hit shows the arrow
// stuck in it for a while, then takes the damage; any contact removes them.
#include "weapons/projectiles/projectile.h"

namespace ls {

class Arrow : public Projectile {
  public:
    Arrow() { damage = 35; }
    void OnTriggerEnter2D(Collider2D* other) override;

  protected:
    /// Shows the stuck arrow on the zombie.
    virtual void Stick(Enemy& e);
};

class BowArrow : public Arrow {
  public:
    BowArrow() { damage = 30; }

  protected:
    void Stick(Enemy& e) override;
};

}  // namespace ls
