/*
 * Each physics step, steers a zombie inside a side area left or right, by the direction its
 * subclass fixed at construction.
 */
#include "zombies/trigger_shield.h"

#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/physics/collider2d.h"
#include "zombies/enemy_ai.h"

namespace ls {

void TriggerShield::OnTriggerStay2D(Collider2D* other) {
    GameObject* o = other ? other->gameObject() : nullptr;
    if (!o || o->tag != "Enemy") return;
    // The AI may sit on a parent of the collider's object.
    EnemyAI* ai = o->GetComponentInParent<EnemyAI>();
    if (!ai) return;
    if (pushLeft_)
        ai->MoveLeftToLader();
    else
        ai->MoveRightToLader();
}

LS_COMPONENT(TriggerShieldLeft) {}
LS_COMPONENT(TriggerShieldRight) {}

}  // namespace ls
