/*
 * Deals kDamage to a "Player" body each time one enters the trigger.
 */
#include "levels/zone_dead.h"

#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/physics/collider2d.h"
#include "player/player_health.h"

namespace ls {

void ZoneDead::OnTriggerEnter2D(Collider2D* other) {
    GameObject* o = other ? other->gameObject() : nullptr;
    if (!o || !o->CompareTag("Player")) return;
    // The tag is read from the collider's own object, but the health may sit on a parent.
    if (auto* health = o->GetComponentInParent<PlayerHealth>()) health->TakeDamage(kDamage);
}

LS_COMPONENT(ZoneDead) {}

}  // namespace ls
