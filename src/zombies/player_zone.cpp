#include "zombies/player_zone.h"

#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "player/character_controller_2d.h"

namespace ls::zombies {

const std::string& PlayerZoneTag(const GameObject* player) {
    static const std::string kNone;
    if (!player) return kNone;
    // Every zombie asks every step. The controller found last is still the one a search would
    // find while it is alive on the same player: components are only ever added behind it, and
    // one that is being destroyed stays so.
    static Handle<CharacterController2D> known;
    CharacterController2D* controller = known.Get();
    if (!controller || controller->gameObject() != player || controller->IsDestroying()) {
        controller = player->GetComponent<CharacterController2D>();
        known = controller;
    }
    if (controller) return controller->playerTag;
    // A player without the controller (a stand-in in a tool or a test): read the floor under its
    // feet the way the controller does, the last ground collider there that is not the player's,
    // once per physics step for all zombies, keeping the last floor while it is in the air.
    struct Cache {
        uint64_t player = 0;
        unsigned long long step = ~0ull;
        std::string tag;
    };
    static Cache cache;
    if (cache.player != player->InstanceId()) cache = {player->InstanceId(), ~0ull, ""};
    if (cache.step == Time::fixedStepCount()) return cache.tag;
    cache.step = Time::fixedStepCount();
    uint32_t ground =
        Layers::NameToLayer("Ground") >= 0 ? Layers::GetMask({"Ground"}) : Physics2D::kAllLayers;
    for (Collider2D* c : Physics2D::OverlapCircleAll(player->position(), 0.2f, ground)) {
        const std::string& t = c->gameObject()->tag;
        if (t == "Player" || t == "Untagged" || t == "Enemy" || t == "zombiePoint" || t == "Ladder") continue;
        cache.tag = t;
    }
    return cache.tag;
}

}  // namespace ls::zombies
