/*
 * Turns JSON binding entries into calls on component operations. Reading checks the type and
 * operation names against the registry, while invoking resolves the target, its component and the
 * operation again on each call, since objects can vanish after the load. Lists of bindings are run
 * in order or searched by operation name.
 */
#include "platform/core/binding.h"

namespace ls {

void FieldCodec<Binding>::Read(const Json& j, Binding& out, LoadContext& ctx) {
    if (!j.is_object() || !j.contains("target") || !j.contains("call") || !j["call"].is_string())
        ctx.Fail(
            "a binding looks like {\"target\": \"@Object\", \"call\": \"Type.Operation\", \"arg\": value}");
    for (auto& [k, v] : j.items()) {
        (void)v;
        if (k != "target" && k != "call" && k != "arg" && k != "comment")
            ctx.Fail("unknown binding key '" + k + "'");
    }
    std::string call = j["call"].get<std::string>();
    size_t dot = call.find('.');
    // The split is at the first dot: "Shop.Buy" has dot = 4, giving component "Shop" and op "Buy".
    // Any later dot stays in op.
    if (dot == std::string::npos) ctx.Fail("'call' must be \"Type.Operation\", got \"" + call + "\"");
    out.component = call.substr(0, dot);
    out.op = call.substr(dot + 1);
    const TypeInfo* info = Registry::Get().Find(out.component);
    if (!info) ctx.Fail("unknown component type '" + out.component + "' in binding");
    const OpInfo* op = info->FindOp(out.op);
    if (!op) ctx.Fail("component " + out.component + " has no operation '" + out.op + "'");
    // A missing "arg" and an explicit null end up the same, and Invoke takes both as "pass the
    // control's value".
    out.arg = j.contains("arg") ? j["arg"] : nlohmann::json(nullptr);
    FieldCodec<Handle<GameObject>>::Read(j["target"], out.target, ctx);
}

void Binding::Invoke(const nlohmann::json& valueArg) const {
    GameObject* t = target.Get();
    if (!t) {
        LogWarningOnce("UI", "binding to " + component + "." + op + ": its target is gone");
        return;
    }
    Component* c = t->GetComponentByName(component);
    if (!c) {
        LogWarningOnce("UI",
                       "binding to " + component + "." + op + ": '" + t->name + "' has no " + component);
        return;
    }
    const OpInfo* o = c->typeInfo()->FindOp(op);
    // A fixed arg wins: with "arg": 3 the operation gets 3 whatever valueArg holds.
    o->call(*c, arg.is_null() ? valueArg : arg);
}

void InvokeAll(const std::vector<Binding>& bindings, const nlohmann::json& valueArg) {
    // Copy: a call may load a scene or destroy the control that holds the list.
    std::vector<Binding> copy = bindings;
    for (auto& b : copy) b.Invoke(valueArg);
}

bool AnyCalls(const std::vector<Binding>& bindings, const std::string& op) {
    // "Buy" matches that operation on any component type, "Shop.Buy" only the one on Shop.
    for (auto& b : bindings)
        if (b.op == op || b.component + "." + b.op == op) return true;
    return false;
}

}  // namespace ls
