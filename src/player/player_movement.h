#pragma once
// PlayerMovement: turns the on-screen joystick into the player's run and jump, and drives the
// run animations. Each frame it reads the stick (|h| >= 0.2 runs at runSpeed; v >= 0.2 asks for a
// jump); each physics step it hands the move to CharacterController2D, which owns the body.
//
// Other components steer it only through its public fields: PlayerHealth sets `dead`, `stopMove`
// (stun, traps, frozen tomb) and `runSpeed` (40 normal, 80 fast, 5 slow, 100 adrenalin and
// cigarette); the held-item controller sets `isWeaponRifleInHand`; the won level calls
// FrezePositionFunk.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

class Animator;
class CharacterController2D;
class Joystick;
class Rigidbody2D;

class PlayerMovement : public Component {
  public:
    /// A ladder zone holds the player this physics step (the climb pose shows while off the floor).
    void OnLadder();
    /// Freezes the player's body in place: both axes and rotation (constraints 7). The won
    /// survive objective calls it.
    void FrezePositionFunk();

    // --- designer values -------------------------------------------------------------------------
    Handle<CharacterController2D> controller;  ///< receives Move; empty: the one on this object
    Handle<Joystick> joystick;                 ///< movement stick; empty: the scene's first one
    float runSpeed = 2.0f;                     ///< run speed (the scenes set 40)

    // --- state ----------------------------------------------------------------------------------
    float horizontalMove = 0;          ///< +runSpeed, -runSpeed or 0, from this frame's stick
    bool jump = false;                 ///< a jump request waiting for the next physics step
    bool crouch = false;               ///< never set: passed to Move as it is
    bool dead = false;                 ///< the player died: no input, run animations off
    bool stopMove = false;             ///< the player is held: no input, no move
    bool isWeaponRifleInHand = false;  ///< a two-handed gun is held: rifle animations
    bool positionFrozen = false;       ///< FrezePositionFunk ran

    Handle<Animator> anim;
    Handle<Rigidbody2D> rb;
    Handle<CharacterController2D> characterController2D;

    void Awake() override;
    void Update() override;
    void FixedUpdate() override;

  private:
    unsigned long long ladderStep_ = 0;  // physics step of the last ladder contact, +1
};

}  // namespace ls
