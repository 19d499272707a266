#include "player/player_health.h"

#include "platform/core/registry.h"

namespace ls {

void PlayerHealth::Awake() {
    deadOr = false;
    death = false;
    currentHealth = maxHealth;
}

void PlayerHealth::TakeDamage(int damage) {
    if (death) return;
    currentHealth -= damage;
    if (currentHealth > 0) return;
    currentHealth = 0;
    death = true;
    deadOr = true;
}

LS_COMPONENT(PlayerHealth) {
    t.Field("maxHealth", &PlayerHealth::maxHealth);
    t.Op("TakeDamage", &PlayerHealth::TakeDamage);
}

}  // namespace ls
