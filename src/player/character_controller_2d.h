#pragma once
// CharacterController2D: owns the player's body. Each physics step it probes for ground under the
// feet, and on the house days it records the floor the player stands on (playerTag, read by the
// zombies) and writes the floor flags of the ladder-end triggers that tell zombies which routes
// lead to the player. Move() turns a move value into a smoothed velocity, turns the character
// round and applies the jump force.
//
//   controller->Move(2 * horizontalMove * Time::fixedDeltaTime(), false, jump);  // once a step
//
// The ground probe counts by build index: days 1..50 every non-"Player" collider (floor table
// applied), 51..60 tagged ones only, 62..111 any collider; other scenes never ground the player.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/binding.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace ls {

class Collider2D;
class Rigidbody2D;
class FloorFlags;

class CharacterController2D : public Component {
  public:
    static constexpr float k_GroundedRadius = 0.2f;  ///< radius of the ground probe, units
    static constexpr float k_CeilingRadius = 0.2f;   ///< radius of the ceiling probe, units

    /// Moves the body for one physics step: move is the horizontal amount (x10 = target speed in
    /// units/s), crouch asks to crouch (forced under a ceiling), jump adds m_JumpForce when
    /// grounded. Call from FixedUpdate.
    void Move(float move, bool crouch, bool jump);
    /// Turns the character round: m_FacingRight flips and the object mirrors (held items too).
    void Flip();
    /// Writes the floor flags of the ladder-end triggers for the floor tagged `tag` (house days).
    /// Triggers missing from the scene are skipped.
    void ApplyFloorTable(const std::string& tag);
    /// The ladder-end triggers this scene lacks (empty on the sewer and forest levels).
    const std::vector<std::string>& MissingFloorTriggers() const { return missingTriggers_; }

    // --- designer values -------------------------------------------------------------------------
    float m_JumpForce = 400;            ///< upward force of a jump (acts for one physics step)
    float m_CrouchSpeed = 0.36f;        ///< factor on the move while crouching
    float m_MovementSmoothing = 0.05f;  ///< smoothing time of the velocity change, seconds
    bool m_AirControl = false;          ///< steering allowed while not grounded
    uint32_t m_WhatIsGround = 0;        ///< layer mask of ground and ceilings (file: names or a number)
    Handle<GameObject> m_GroundCheck;   ///< centre of the ground probe (at the feet)
    Handle<GameObject> m_CeilingCheck;  ///< centre of the ceiling probe (at the head)
    Handle<Collider2D> m_CrouchDisableCollider;  ///< switched off while crouching; may be empty
    /// Listeners raised when the body lands, and with true/false on starting/ending a crouch.
    std::vector<Binding> OnLandEvent, OnCrouchEvent;

    // --- state ----------------------------------------------------------------------------------
    bool m_Grounded = false;      ///< standing on ground this physics step
    bool standing = false;        ///< the last ground probe found ground (ladders clear only m_Grounded)
    bool m_FacingRight = true;    ///< current facing
    bool m_wasCrouching = false;  ///< crouch state of the previous Move
    Vec2 m_Velocity;              ///< running state of the velocity smoothing
    std::string playerTag;        ///< tag of the floor collider last stood on
    int level = 0;                ///< build index of the scene
    int landings = 0;             ///< times OnLandEvent was raised (for tests and the bot)
    Handle<Rigidbody2D> m_Rigidbody2D;
    /// The house's ladder-end triggers, found by tag when created (house days only).
    Handle<FloorFlags> LPoint2, LPoint3, LPoint4, LPoint5, LPoint6, LPoint7, LPoint8, LPoint9, LPoint11;
    Handle<FloorFlags> RPoint2, RPoint3, RPoint4, RPoint5, RPoint6, RPoint7, RPoint8, RPoint9, RPoint11;

    void Awake() override;
    void FixedUpdate() override;

  private:
    void FindFloorTriggers();
    void Landed(bool wasGrounded);
    std::vector<std::string> missingTriggers_;
    bool rising_ = false;  // jumped and still moving up
};

}  // namespace ls
