#pragma once
// Finding scene objects by name from Awake. While a scene is being created the objects later in
// the file are not yet marked active, so the engine's active-only lookup misses them; this lookup
// also takes an object whose own flag and whose ancestors' flags are all on.
#include <string>

#include "platform/core/engine.h"

namespace ls::levels {

/// The first active object of that name (or one that becomes active as its scene finishes
/// loading), else nullptr.
inline GameObject* FindActive(const std::string& name) {
    Engine& e = Engine::Get();
    if (GameObject* o = e.Find(name)) return o;
    GameObject* o = e.FindIncludingInactive(name);
    for (GameObject* a = o; a; a = a->parent())
        if (!a->activeSelf()) return nullptr;
    return o;
}

}  // namespace ls::levels
