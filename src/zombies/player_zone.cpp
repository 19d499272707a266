#include "zombies/player_zone.h"

#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"

namespace ls::zombies {

std::string PlayerZoneTag(const GameObject* player) {
    // Until the player's controller keeps the tag, read the floor under the player's feet the
    // way it does (the last collider there that is not the player's own), once per physics step
    // for all zombies, keeping the last floor while the player is in the air.
    struct Cache {
        uint64_t player = 0;
        unsigned long long step = ~0ull;
        std::string tag;
    };
    static Cache cache;
    if (!player) return "";
    if (cache.player != player->InstanceId()) cache = {player->InstanceId(), ~0ull, ""};
    if (cache.step == Time::fixedStepCount()) return cache.tag;
    cache.step = Time::fixedStepCount();
    for (Collider2D* c : Physics2D::OverlapCircleAll(player->position(), 0.2f)) {
        const std::string& t = c->gameObject()->tag;
        if (t == "Player" || t == "Untagged" || t == "Enemy" || t == "zombiePoint" || t == "Ladder") continue;
        cache.tag = t;
    }
    return cache.tag;
}

}  // namespace ls::zombies
