/*
 * Awake takes the Enemy from its own object, then Start launches a routine that waits x seconds
 * and deals the damage.
 */
#include "zombies/zombie_on_dach_destroy.h"

#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "zombies/enemy.h"

namespace ls {

void zombieOnDachDestroy::Awake() {
    enemy = gameObject()->GetComponent<Enemy>();
}

void zombieOnDachDestroy::Start() {
    StartRoutine(DestroyLater());
}

Routine zombieOnDachDestroy::DestroyLater() {
    co_await Seconds(x);
    // The handle is resolved after the wait, since the Enemy may have gone meanwhile.
    if (Enemy* e = enemy.Get()) e->TakeDamage(kRoofDamage);
}

LS_COMPONENT(zombieOnDachDestroy) {
    LS_FIELDS(zombieOnDachDestroy, x);
}

}  // namespace ls
