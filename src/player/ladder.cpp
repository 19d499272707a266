/*
 * While a player's body stays in the zone, looks up its components through the collider's parents,
 * tells PlayerMovement about the ladder and overwrites the velocity according to the stick.
 */
#include "player/ladder.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/widgets.h"
#include "player/character_controller_2d.h"
#include "player/player_movement.h"

namespace ls {

void LadderZone::OnTriggerStay2D(Collider2D* other) {
    GameObject* o = other->gameObject();
    if (o->tag != "Player") return;
    Rigidbody2D* rb = other->attachedRigidbody();
    if (!rb) rb = o->GetComponentInParent<Rigidbody2D>();
    // Move jumps only while m_Grounded is set, so clearing it blocks the jump.
    if (holdsStill_)
        if (auto* cc = o->GetComponentInParent<CharacterController2D>()) cc->m_Grounded = false;
    if (auto* pm = o->GetComponentInParent<PlayerMovement>()) pm->OnLadder();
    if (!joystick) joystick = Engine::Get().FindObjectOfType<Joystick>(true);
    // A missing joystick reads as 0, which falls in the sinking band.
    const float v = joystick ? joystick->Vertical() : 0.0f;
    // Checked this late so that PlayerMovement is told even without a body.
    if (!rb) return;
    if (v >= 0.2f)
        rb->SetVelocity({0, speed});
    else if (v >= -0.2f)
        rb->SetVelocity({0, -speed});
    else if (holdsStill_)
        rb->SetVelocity({0, 0});
}

LS_COMPONENT(Ladder) {
    LS_FIELDS(Ladder, speed, joystick);
}

LS_COMPONENT(Ladder1) {
    LS_FIELDS(Ladder1, speed, joystick);
}

}  // namespace ls
