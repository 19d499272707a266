#pragma once
// PlayerMovement: the player's walking, jumping and ladders.
//
// First cut: only the freeze the won level asks for. Movement, ladders and the floor flags are
// added here by the player's movement work; FrezePositionFunk then sets the body's constraints.
#include "platform/core/component.h"

namespace ls {

class PlayerMovement : public Component {
  public:
    bool dead = false;            ///< set by PlayerHealth at death
    bool stopMove = false;        ///< movement held by an effect
    bool positionFrozen = false;  ///< FrezePositionFunk ran: position and rotation are held

    /// Freezes the player in place (both axes and rotation); the won level calls it.
    void FrezePositionFunk();
};

}  // namespace ls
