#pragma once
// Shuriken: the throwing star. It spins as it flies; a zombie it hits takes the damage with the
// sound "ShurikenTarget"; any contact removes it.
#include "weapons/projectiles/projectile.h"

namespace ls {

class Shuriken : public Projectile {
  public:
    Shuriken() { damage = 35; }
    /// Degrees turned per second (clockwise when negative).
    float spin = -420;

    void Start() override;
    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace ls
