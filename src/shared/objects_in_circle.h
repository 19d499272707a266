#pragma once
// The objects a blast, zone or trap reaches: each object once, however many of its colliders lie
// in the circle, held by handle, since a hit may set off an exploding zombie whose own blast
// removes objects at once (outside a frame).
//
//   for (const Handle<GameObject>& h : ObjectsInCircle(at, 3, Destroying::Skipped))
//       if (GameObject* o = h.Get()) ...   // look it up again: an earlier hit may have removed it
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"

namespace ls {

class GameObject;

/// Whether objects already on their way out are among those found.
enum class Destroying { Kept, Skipped };

/// The objects with a collider within `radius` of `at`, each once, in the order the query finds
/// them.
std::vector<Handle<GameObject>> ObjectsInCircle(Vec2 at, float radius, Destroying destroying);

}  // namespace ls
