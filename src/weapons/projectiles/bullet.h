#pragma once
// Bullet: the shot of every cartridge gun (each gun's template sets its speed and damage). A
// barricade or a zombie it touches takes the damage; it flies on through ladders and the ladder
// ends' waypoints, and any other contact removes it.
#include "weapons/projectiles/projectile.h"

namespace ls {

class Bullet : public Projectile {
  public:
    void OnTriggerEnter2D(Collider2D* other) override;
};

}  // namespace ls
