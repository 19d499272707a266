#pragma once
// A control's binding to a component operation, as scene files write it:
//   {"target": "@GameManager", "call": "AllGameManager.ImReadyToPlay"}
//   {"target": "@Shop", "call": "Shop.Buy", "arg": 3}
// The load checks that the component type and the operation exist.
#include <nlohmann/json.hpp>
#include <string>

#include "platform/core/registry.h"

namespace ls {

struct Binding {
    Handle<GameObject> target;
    std::string component;  ///< registered component type name
    std::string op;         ///< operation name
    nlohmann::json arg;     ///< null: the operation takes none, or gets the control's value
    /// Calls the operation on the target's component; a missing target or component is skipped
    /// (logged once), as the game skips steps for absent objects.
    void Invoke(const nlohmann::json& valueArg = nullptr) const;
};

template <>
struct FieldCodec<Binding> {
    static void Read(const Json& j, Binding& out, LoadContext& ctx);
};

/// Calls every binding of a list.
void InvokeAll(const std::vector<Binding>& bindings, const nlohmann::json& valueArg = nullptr);
/// Whether any binding of the list calls the operation (name "Op" or "Type.Op").
bool AnyCalls(const std::vector<Binding>& bindings, const std::string& op);

}  // namespace ls
