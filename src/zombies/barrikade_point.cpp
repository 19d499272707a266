/*
 * Passes a zombie's trigger contact on to the barricade or spikes it touches, chosen by the
 * object's tag. OnTriggerStay2D and HearsTriggerStay both ask Wears, so the contacts declared as
 * heard are the ones acted on.
 */
#include "zombies/barrikade_point.h"

#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/physics/collider2d.h"
#include "zombies/zombie_calls.h"

namespace ls {

namespace {
// Null counts as nothing to wear, so callers need no check of their own.
bool Wears(const GameObject* o) {
    return o && (o->tag == "Barrikade" || o->tag == "Spikes");
}
}  // namespace

void barrikadePoint::OnTriggerStay2D(Collider2D* other) {
    GameObject* o = other ? other->gameObject() : nullptr;
    if (!Wears(o)) return;
    zombies::CallOpInParent(o, o->tag == "Barrikade" ? "Barrikade" : "Spikes", "DamageFromZombie");
}

// The floors and walls it rests on are heard by nobody.
bool barrikadePoint::HearsTriggerStay(const Collider2D* other) const {
    return Wears(other ? other->gameObject() : nullptr);
}

LS_COMPONENT(barrikadePoint) {}

}  // namespace ls
