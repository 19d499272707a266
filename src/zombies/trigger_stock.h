#pragma once
// TriggerStock: the ladder-end trigger that routes zombies between the floors of the house.
//
// First cut: only the floor flags that the player's controller writes as the player changes
// floor. The zombie-routing work adds the offers made to zombies in the trigger area.
#include "platform/core/component.h"

namespace ls {

class TriggerStock : public Component {
  public:
    // --- floor flags (true when created; written by CharacterController2D) -----------------------
    bool canSendStock2L = true, canSendStock3L = true, canSendStock4L = true, canSendStock5L = true;
    bool canSendStock2R = true, canSendStock3R = true, canSendStock4R = true, canSendStock5R = true;
    bool canSendDach = true;
    /// False while the player stands in the matching between-storey space.
    bool meshetash1Otkluchaem2 = true, meshetash2Otkluchaem4 = true, meshetash3Otkluchaem6 = true,
         meshetash4Otkluchaem8 = true;
};

}  // namespace ls
