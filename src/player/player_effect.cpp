/*
 * Schedules the owning object's removal once, at Start, with lifetime as the delay.
 */
#include "player/player_effect.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace ls {

void PlayerEffect::Start() {
    Engine::Get().Destroy(gameObject(), lifetime);
}

LS_COMPONENT(PlayerEffect) {
    LS_FIELDS(PlayerEffect, lifetime);
}

}  // namespace ls
