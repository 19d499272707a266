#pragma once
// GranatometBullet and Pushka: the grenade-launcher shell and the cannon ball. They fly straight
// and burst at the first thing they strike: the blast effect, a camera shake, their sound, and
// the damage to every barricade, zombie and the player within `radius` (the player too: stand
// clear). Each thing in the blast is hurt once, however many colliders it has there.
#include "platform/core/registry.h"
#include "weapons/projectiles/projectile.h"

namespace ls {

class GranatometBullet : public Projectile {
  public:
    GranatometBullet() { damage = 120; }
    float radius = 3;
    TemplateRef effectVzriva;       ///< the blast
    TemplateRef trainEffect;        ///< the smoke trail, hung on trainPoint when the shell starts
    Handle<GameObject> trainPoint;  ///< empty: the shell itself

    void Awake() override;
    void OnCollisionEnter2D(const Collision2D& c) override;

  protected:
    virtual const char* Sound() const { return "granatometExp"; }
    virtual float Shake() const { return 3; }
    void Burst();
};

class Pushka : public GranatometBullet {
  public:
    Pushka() { damage = 200; }

  protected:
    const char* Sound() const override { return "pushkaExp"; }
    float Shake() const override { return 5; }
};

}  // namespace ls
