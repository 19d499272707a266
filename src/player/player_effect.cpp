#include "player/player_effect.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace ls {

void PlayerEffect::Start() {
    Engine::Get().Destroy(gameObject(), lifetime);
}

LS_COMPONENT(PlayerEffect) {
    t.Field("lifetime", &PlayerEffect::lifetime);
}

}  // namespace ls
