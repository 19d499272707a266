#pragma once
// Ladder zones: trigger areas along the house's, the sewer's and the forest's ladders. While the
// player's body stays in one, the joystick's vertical axis climbs (v >= 0.2: up at `speed`), a
// released stick lets the player sink at `speed`, and a stick pulled down (v < -0.2) holds a
// `Ladder` still (velocity 0) while a `Ladder1` leaves the velocity alone. `Ladder` also keeps
// the player from jumping off the rungs. Every write zeroes the horizontal velocity.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

class Collider2D;
class Joystick;

/// The behaviour both ladder kinds share.
class LadderZone : public Component {
  public:
    float speed;                ///< climbing and sinking speed, units/s
    Handle<Joystick> joystick;  ///< the movement stick; empty: the scene's first joystick

    /// Moves a body tagged "Player" that stays in the zone (once per physics step).
    void OnTriggerStay2D(Collider2D* other) override;

  protected:
    LadderZone(float defaultSpeed, bool holdsStill) : speed(defaultSpeed), holdsStill_(holdsStill) {}

  private:
    bool holdsStill_;  // Ladder: pulled down holds still and blocks jumps; Ladder1: neither
};

/// The ladder of the house storeys and the roof (default speed 0.1).
class Ladder : public LadderZone {
  public:
    Ladder() : LadderZone(0.1f, true) {}
};

/// The lighter ladder kind (default speed 0.5).
class Ladder1 : public LadderZone {
  public:
    Ladder1() : LadderZone(0.5f, false) {}
};

}  // namespace ls
