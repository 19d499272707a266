/*
 * Schedules removal once in Awake; the rise ignores frame time, so 0.01 at 60 frames a second
 * gives 0.6 units/s.
 */
#include "player/coin_label.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"

namespace ls {

void plus5Coins::Awake() {
    Engine::Get().Destroy(gameObject(), kLifetime);
}

void plus5Coins::Update() {
    gameObject()->SetPosition(gameObject()->position() + Vec2{0, Speed});
}

LS_COMPONENT(plus5Coins) {
    LS_FIELDS(plus5Coins, Speed);
}

}  // namespace ls
