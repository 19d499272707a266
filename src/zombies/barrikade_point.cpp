#include "zombies/barrikade_point.h"

#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/physics/collider2d.h"
#include "zombies/zombie_calls.h"

namespace ls {

void barrikadePoint::OnTriggerStay2D(Collider2D* other) {
    GameObject* o = other ? other->gameObject() : nullptr;
    if (!o) return;
    if (o->tag == "Barrikade")
        zombies::CallOpInParent(o, "Barrikade", "DamageFromZombie");
    else if (o->tag == "Spikes")
        zombies::CallOpInParent(o, "Spikes", "DamageFromZombie");
}

LS_COMPONENT(barrikadePoint) {}

}  // namespace ls
