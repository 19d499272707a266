// The player's place in the headless run report: where the player stands and the floor tag it
// last stood on; null when the running scene has no player.
#include <nlohmann/json.hpp>

#include "platform/core/engine.h"
#include "platform/core/report.h"
#include "player/character_controller_2d.h"

namespace ls {
namespace {

using nlohmann::json;

CharacterController2D* ThePlayer() {
    return Engine::Get().FindObjectOfType<CharacterController2D>(true);
}

LS_REPORT("playerX", [] {
    CharacterController2D* p = ThePlayer();
    return p ? json(p->gameObject()->position().x) : json(nullptr);
});
LS_REPORT("playerY", [] {
    CharacterController2D* p = ThePlayer();
    return p ? json(p->gameObject()->position().y) : json(nullptr);
});
LS_REPORT("playerTag", [] {
    CharacterController2D* p = ThePlayer();
    return p ? json(p->playerTag) : json(nullptr);
});

}  // namespace
}  // namespace ls
