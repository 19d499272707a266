/*
 * Turns a physics query that reports colliders into a list of the distinct objects owning them.
 */
#include "shared/objects_in_circle.h"

#include <set>

#include "platform/core/game_object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"

namespace ls {

std::vector<Handle<GameObject>> ObjectsInCircle(Vec2 at, float radius, Destroying destroying) {
    std::vector<Handle<GameObject>> out;
    std::set<uint64_t> seen;
    for (Collider2D* c : Physics2D::OverlapCircleAll(at, radius)) {
        GameObject* o = c->gameObject();
        if (!o || (destroying == Destroying::Skipped && o->IsDestroying())) continue;
        // The insert succeeds just for an id not seen before, so further colliders of one object
        // add nothing.
        if (seen.insert(o->InstanceId()).second) out.emplace_back(o);
    }
    return out;
}

}  // namespace ls
