#include "player/player_movement.h"

#include "platform/core/registry.h"

namespace ls {

void PlayerMovement::FrezePositionFunk() {
    positionFrozen = true;
}

LS_COMPONENT(PlayerMovement) {
    t.Op("FrezePositionFunk", &PlayerMovement::FrezePositionFunk);
}

}  // namespace ls
