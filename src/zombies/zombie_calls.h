#pragma once
// Calls from zombie code into parts of the game that it only reaches by name: components of
// other subsystems (barricades, spikes, the player's coin payouts and boss messages), the named
// sounds and effect copies. Each call is skipped quietly when its target is missing, as the
// game's components test for a missing object and skip their step.
#include <string>

#include "platform/core/math.h"
#include "platform/core/registry.h"
#include "shared/calls.h"

namespace ls {
class GameObject;
}

namespace ls::zombies {

/// CallOp and CallOpInParent (shared/calls.h), warning under the zombies' tag.
inline bool CallOp(GameObject* obj, const std::string& type, const std::string& op,
                   const Json& arg = nullptr) {
    return ls::CallOp(obj, type, op, arg, "ZOMBIE");
}
inline bool CallOpInParent(GameObject* obj, const std::string& type, const std::string& op,
                           const Json& arg = nullptr) {
    return ls::CallOpInParent(obj, type, op, arg, "ZOMBIE");
}

/// Plays a named sound through the scene's audio manager (nothing when there is none).
void PlaySound(const std::string& name);

/// Creates a copy of template `t` at a world position, under `parent` if given, removed again
/// `lifetime` scaled seconds later when that is above 0 (effects). An empty reference does
/// nothing; a template that fails to load logs one warning (the call usually comes from a routine
/// or a contact, where an error could not reach the top of the program). Returns the copy or
/// nullptr.
GameObject* Spawn(const TemplateRef& t, Vec2 position, GameObject* parent = nullptr, double lifetime = 0);

/// Shakes the level camera with `intensity` for `seconds` (scaled), through the scene's camera
/// shake when it has one.
void ShakeCamera(float intensity, float seconds);

/// Shows or hides an object that may be missing.
void SetShown(GameObject* obj, bool shown);

}  // namespace ls::zombies
