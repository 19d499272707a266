#pragma once
// The three darts: darts1 sets a zombie on fire, darts2 poisons it, darts3 freezes it in ice, each
// for 5 s, before the damage. Each plays its own sound when thrown; any contact removes it.
#include "weapons/projectiles/projectile.h"

namespace ls {

class DartBase : public Projectile {
  public:
    DartBase() { damage = 30; }
    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;

  protected:
    virtual const char* Sound() const = 0;
    virtual void Effect(Enemy& e) = 0;
};

class darts1 : public DartBase {
    const char* Sound() const override { return "Darts1"; }
    void Effect(Enemy& e) override;
};

class darts2 : public DartBase {
    const char* Sound() const override { return "Darts2"; }
    void Effect(Enemy& e) override;
};

class darts3 : public DartBase {
    const char* Sound() const override { return "Darts3"; }
    void Effect(Enemy& e) override;
};

}  // namespace ls
