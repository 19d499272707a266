/*
 * Resolves the first contact that counts for a bolt or an arrow. Both types share the trigger
 * handler; BowArrow replaces only the Stick hook and the starting damage.
 */
#include "weapons/projectiles/arrow.h"

#include "platform/core/registry.h"
#include "platform/physics/rigidbody2d.h"
#include "zombies/enemy.h"

namespace ls {

void Arrow::OnTriggerEnter2D(Collider2D* other) {
    if (spent() || PassesThrough(other)) return;
    if (Enemy* e = EnemyOf(other)) {
        // Comes before the damage, which may be the hit that kills the zombie.
        Stick(*e);
        e->TakeDamage(damage);
    }
    Spend();
}

void Arrow::Stick(Enemy& e) {
    e.TakeArbaletArrow();
}

void BowArrow::Stick(Enemy& e) {
    e.TakeBowArrow();
}

LS_COMPONENT(Arrow) {
    LS_FIELDS(Arrow, speed, damage, rb);
}

LS_COMPONENT(BowArrow) {
    LS_FIELDS(BowArrow, speed, damage, rb);
}

}  // namespace ls
