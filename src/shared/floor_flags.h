#pragma once
// FloorFlags: the route gates of a ladder-end trigger that follow the player's floor. The
// player's controller writes them from the floor it stands on; the trigger (TriggerStock, which
// derives from this) reads them when it offers zombies a ladder segment.
#include "platform/core/component.h"

namespace ls {

class FloorFlags : public Component {
  public:
    /// Gates of the storey and roof triggers: false while the player is on that floor (its own
    /// side of it). True when created.
    bool canSendStock2L = true, canSendStock3L = true, canSendStock4L = true, canSendStock5L = true;
    bool canSendStock2R = true, canSendStock3R = true, canSendStock4R = true, canSendStock5R = true;
    bool canSendDach = true;
    /// Gates of the triggers at points 2, 4, 6, 8: false while the player stands in the matching
    /// between-storey space "MeshEtash1".."MeshEtash4".
    bool meshetash1Otkluchaem2 = true, meshetash2Otkluchaem4 = true, meshetash3Otkluchaem6 = true,
         meshetash4Otkluchaem8 = true;
};

}  // namespace ls
