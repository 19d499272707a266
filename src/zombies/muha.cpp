/*
 * Plays one of two sounds, drawn at random, 2 s after the start and 3 s before its object is
 * destroyed.
 */
#include "zombies/muha.h"

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "zombies/zombie_calls.h"

namespace ls {

void muha::Start() {
    Invoke(2, [this] {
        y = Random::Range(1, 3);
        zombies::PlaySound(y == 1 ? "muha" : "muha2");
    });
    Engine::Get().Destroy(gameObject(), 5);
}

LS_COMPONENT(muha) {}

}  // namespace ls
