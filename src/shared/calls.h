#pragma once
// Calls into components that a folder reaches only by name: those of folders above it in the
// game's layers, or of parts that are not built yet. Each call is skipped quietly when its target
// is missing, as the game's components test for a missing object and skip their step.
#include <string>

#include "platform/core/registry.h"

namespace ls {

class GameObject;

/// Calls operation `op` of the component registered as `type` on `obj`, with `arg` (null for an
/// operation without one). Returns false, doing nothing, when obj, the component or the operation
/// is missing (the last logs one warning tagged `tag`). Any phase.
bool CallOp(GameObject* obj, const std::string& type, const std::string& op, const Json& arg = nullptr,
            const char* tag = "GAME");

/// As CallOp, on the first of obj and its ancestors that carries a `type` component.
bool CallOpInParent(GameObject* obj, const std::string& type, const std::string& op,
                    const Json& arg = nullptr, const char* tag = "GAME");

}  // namespace ls
