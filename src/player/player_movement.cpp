/*
 * Turns the stick into movement in two stages: Update samples it each frame into horizontalMove
 * and jump, and FixedUpdate passes these to the character controller and sets the animator's
 * flags. Awake must come first, as it finds the body, animator and controller. Setting dead or
 * stopMove shuts off both stages, though the climb pose is still updated.
 */
#include "player/player_movement.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/widgets.h"
#include "platform/view/view.h"
#include "player/character_controller_2d.h"

namespace ls {

namespace {
constexpr float kStickThreshold = 0.2f;
constexpr float kJumpForce = 400;
}  // namespace

void PlayerMovement::Awake() {
    rb = gameObject()->GetComponent<Rigidbody2D>();
    anim = gameObject()->GetComponentInChildren<Animator>(true);
    characterController2D = gameObject()->GetComponent<CharacterController2D>();
    if (!controller) controller = characterController2D;
    dead = false;
    stopMove = false;
    isWeaponRifleInHand = false;
}

void PlayerMovement::Update() {
    if (dead || stopMove) return;
    // Looked up again each frame while no joystick is found; until then both axes read 0 and the
    // player stands still.
    if (!joystick) joystick = Engine::Get().FindObjectOfType<Joystick>(true);
    Joystick* js = joystick.Get();
    const float h = js ? js->Horizontal() : 0.0f;
    const float v = js ? js->Vertical() : 0.0f;
    if (h >= kStickThreshold)
        horizontalMove = runSpeed;
    else if (h <= -kStickThreshold)
        horizontalMove = -runSpeed;
    else
        horizontalMove = 0;
    if (v >= kStickThreshold && !jump) {
        if (CharacterController2D* cc = characterController2D.Get()) cc->m_JumpForce = kJumpForce;
        jump = true;
    }
}

void PlayerMovement::OnLadder() {
    // Stored one higher than the step, so 0 can mean no contact yet. A contact in step 7 stores 8;
    // FixedUpdate in step 8 gets 9 - 8 = 1 and keeps the pose, in step 9 it gets 2 and drops it.
    ladderStep_ = Time::fixedStepCount() + 1;
}

void PlayerMovement::FixedUpdate() {
    Animator* a = anim.Get();
    if (a) {
        // Ladder contacts come after each physics step: one in the last step keeps the pose.
        const bool onLadder = ladderStep_ != 0 && Time::fixedStepCount() + 1 - ladderStep_ <= 1;
        CharacterController2D* cc = characterController2D.Get();
        a->SetBool("Climb", !dead && onLadder && !(cc && cc->standing));
    }
    if (!dead && !stopMove) {
        if (a) {
            if (!isWeaponRifleInHand) {
                a->SetBool("RifleIdle", false);
                a->SetBool("RunWeapon", false);  // a rifle put away mid-run must not keep its pose
                a->SetBool("Run", horizontalMove != 0);
            } else if (horizontalMove != 0) {
                a->SetBool("RunWeapon", true);
            } else {
                a->SetBool("RunWeapon", false);
                a->SetBool("RifleIdle", true);
            }
        }
        // With runSpeed 40 and a step of 0.02 seconds, Move gets 2 * 40 * 0.02 = 1.6.
        if (CharacterController2D* cc = controller.Get())
            cc->Move(2 * horizontalMove * Time::fixedDeltaTime(), crouch, jump);
        // Cleared here and not in Update, so a jump asked for between two physics steps is not
        // lost.
        jump = false;
    }
    if (dead && a) {
        a->SetBool("RunWeapon", false);
        a->SetBool("Run", false);
    }
}

void PlayerMovement::FrezePositionFunk() {
    positionFrozen = true;
    if (Rigidbody2D* body = rb.Get()) body->constraints = RigidbodyConstraints2D::FreezeAll;
}

LS_COMPONENT(PlayerMovement) {
    LS_FIELDS(PlayerMovement, controller, joystick, runSpeed);
    LS_OPS(PlayerMovement, FrezePositionFunk);
}

}  // namespace ls
