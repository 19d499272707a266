#include "weapons/projectiles/shuriken.h"

#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/physics/rigidbody2d.h"
#include "presentation/audio_manager.h"
#include "zombies/enemy.h"

namespace ls {

void Shuriken::Start() {
    Projectile::Start();
    // The spin is by time, not by frame; the flight keeps the velocity it started with.
    if (Rigidbody2D* b = rb.Get()) b->SetAngularVelocity(spin);
}

void Shuriken::OnTriggerEnter2D(Collider2D* other) {
    if (spent() || PassesThrough(other)) return;
    if (Enemy* e = EnemyOf(other)) {
        e->TakeDamage(damage);
        AudioManager::PlayNamed("ShurikenTarget");
    }
    Spend();
}

LS_COMPONENT(Shuriken) {
    LS_FIELDS(Shuriken, speed, damage, rb, spin);
}

}  // namespace ls
