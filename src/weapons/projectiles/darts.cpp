/*
 * Gives the darts one launch and one hit routine, with the sound and the effect supplied by each
 * type. A hit applies the effect, then the damage, then spends the dart.
 */
#include "weapons/projectiles/darts.h"

#include "platform/core/registry.h"
#include "platform/physics/rigidbody2d.h"
#include "presentation/audio_manager.h"
#include "zombies/enemy.h"

namespace ls {

void DartBase::Start() {
    // This override replaces the base launch, so without this call the dart would get no velocity.
    Projectile::Start();
    AudioManager::PlayNamed(Sound());
}

void DartBase::OnTriggerEnter2D(Collider2D* other) {
    if (spent() || PassesThrough(other)) return;
    if (Enemy* e = EnemyOf(other)) {
        Effect(*e);
        e->TakeDamage(damage);
    }
    Spend();
}

void darts1::Effect(Enemy& e) {
    e.TakeFire(5);
}

void darts2::Effect(Enemy& e) {
    e.TakePoison(5);
}

void darts3::Effect(Enemy& e) {
    e.TakeFrostTomb(5);
}

LS_COMPONENT(darts1) {
    LS_FIELDS(darts1, speed, damage, rb);
}

LS_COMPONENT(darts2) {
    LS_FIELDS(darts2, speed, damage, rb);
}

LS_COMPONENT(darts3) {
    LS_FIELDS(darts3, speed, damage, rb);
}

}  // namespace ls
