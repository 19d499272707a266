/*
 * Adds a constant step per update, so 60 frames a second give 30 degrees a second.
 */
#include "presentation/rotate_sprite_light.h"

#include "platform/core/game_object.h"
#include "platform/core/registry.h"

namespace ls {

void RotateSpriteLight::Update() {
    gameObject()->localRotation += kTurnPerFrame;
}

LS_COMPONENT(RotateSpriteLight) {}

}  // namespace ls
