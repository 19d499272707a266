/*
 * Turns JSON values into typed fields and holds the lookups from names and C++ types to registered
 * components. Plain values are written at once, while object references are checked for form and
 * then queued in the load context, because their targets may not exist yet. Each failure goes
 * through the context, whose path tells the user which field was at fault. Operations called by
 * name take their arguments through the same codecs.
 */
#include "platform/core/registry.h"

#include "platform/core/engine.h"
#include "platform/core/scene_loader.h"

namespace ls {

// --- LoadContext ------------------------------------------------------------------------------

static GameObject* FindByPath(const std::vector<GameObject*>& objects, const std::string& path) {
    // Only the first slash splits here: "Canvas/Menu/Start" looks for an object named "Canvas" and
    // passes "Menu/Start" to its Find.
    size_t slash = path.find('/');
    if (slash == std::string::npos) {
        for (auto* o : objects)
            if (o->name == path) return o;
        return nullptr;
    }
    std::string head = path.substr(0, slash);
    // Parentless objects are tried first, so a top-level match wins over a nested object of the
    // same name. A head whose Find fails doesn't end the search, since another object may share
    // its name.
    for (auto* o : objects)
        if (o->name == head && !o->parent())
            if (auto* r = o->Find(path.substr(slash + 1))) return r;
    // A path may also start below the top level of a template instance.
    for (auto* o : objects)
        if (o->name == head)
            if (auto* r = o->Find(path.substr(slash + 1))) return r;
    return nullptr;
}

GameObject* LoadContext::ResolveObject(const std::string& ref) const {
    if (ref.size() < 2 || ref[0] != '@') Fail("a reference must look like \"@Name\", got \"" + ref + "\"");
    bool optional = ref[1] == '?';
    std::string target = ref.substr(optional ? 2 : 1);
    // Any ":Type" suffix is cut off here and left for ResolveComponentRef: "@?Player:Gun" looks up
    // "Player".
    size_t colon = target.find(':');
    if (colon != std::string::npos) target = target.substr(0, colon);
    GameObject* o = FindByPath(objects, target);
    // Objects of this load take precedence; the engine is asked only when none of them matches.
    if (!o) o = Engine::Get().FindIncludingInactive(target);
    if (!o && !optional) Fail("no object '" + target + "'");
    return o;
}

// --- codecs --------------------------------------------------------------------------------------

void FieldCodec<int>::Read(const Json& j, int& out, LoadContext& ctx) {
    out = JsonInt(j, ctx);
}

void FieldCodec<float>::Read(const Json& j, float& out, LoadContext& ctx) {
    out = JsonFloat(j, ctx);
}

void FieldCodec<double>::Read(const Json& j, double& out, LoadContext& ctx) {
    out = JsonNumber(j, ctx);
}

void FieldCodec<bool>::Read(const Json& j, bool& out, LoadContext& ctx) {
    out = JsonBool(j, ctx);
}

void FieldCodec<std::string>::Read(const Json& j, std::string& out, LoadContext& ctx) {
    out = JsonString(j, ctx);
}

void FieldCodec<Vec2>::Read(const Json& j, Vec2& out, LoadContext& ctx) {
    if (!j.is_array() || j.size() != 2) ctx.Fail("expected [x, y], got " + JsonExcerpt(j));
    out = {JsonFloat(j[0], ctx), JsonFloat(j[1], ctx)};
}

void FieldCodec<Color>::Read(const Json& j, Color& out, LoadContext& ctx) {
    if (j.is_string()) {
        if (!ParseHexColor(j.get<std::string>().c_str(), out))
            ctx.Fail("expected \"#RRGGBB\" or \"#RRGGBBAA\", got " + JsonExcerpt(j));
    } else if (j.is_array() && (j.size() == 3 || j.size() == 4)) {
        // Alpha starts at 1, so a three-element array such as [1, 0.5, 0] gives an opaque colour.
        float ch[4] = {0, 0, 0, 1};
        for (size_t i = 0; i < j.size(); ++i) ch[i] = JsonFloat(j[i], ctx, 0, 1);
        out = {ch[0], ch[1], ch[2], ch[3]};
    } else {
        ctx.Fail("expected a colour, got " + JsonExcerpt(j));
    }
}

void FieldCodec<TemplateRef>::Read(const Json& j, TemplateRef& out, LoadContext& ctx) {
    if (j.is_null())
        out = {};
    else if (j.is_string())
        out = {j.get<std::string>()};
    else
        ctx.Fail("expected a template name, got " + JsonExcerpt(j));
    // A file's template references resolve when it loads: a misspelt or damaged template is
    // named here, not when something spawns it.
    if (!out.empty() && !ctx.assetDir.empty()) {
        try {
            SceneLoader::CheckTemplate(out.name, ctx.assetDir);
        } catch (const ContentError& e) {
            // Failing again through ctx adds the place of the referring field to the template's
            // own error.
            ctx.Fail(e.what());
        }
    }
}

void FieldCodec<Json>::Read(const Json& j, Json& out, LoadContext&) {
    out = j;
}

void FieldCodec<Handle<GameObject>>::Read(const Json& j, Handle<GameObject>& out, LoadContext& ctx) {
    if (j.is_null()) {
        out = nullptr;
        return;
    }
    if (!j.is_string()) ctx.Fail("expected an object reference \"@Name\", got " + JsonExcerpt(j));
    std::string ref = j.get<std::string>();
    // Checked now rather than in the deferred step, so a malformed reference fails right where it
    // is read.
    if (ref.size() < 2 || ref[0] != '@')
        ctx.Fail("a reference must look like \"@Name\", got \"" + ref + "\"");
    Handle<GameObject>* slot = &out;
    auto where = ctx.path;
    // The lambda keeps the address of the field and a reference to ctx, so both must stay in place
    // until the deferred list has run. The path is copied, because by then ctx.path describes some
    // other place.
    ctx.deferred.push_back([slot, ref, where, &ctx] {
        auto saved = ctx.path;
        ctx.path = where;
        *slot = ctx.ResolveObject(ref);
        ctx.path = saved;
    });
}

// Needs the load's objects to exist already, so the Handle codec calls it from a deferred step.
// isWanted does the type test, and want only serves to name the type in an error.
Component* ResolveComponentRef(const Json& j, LoadContext& ctx, std::type_index want,
                               const std::function<bool(Component*)>& isWanted) {
    if (j.is_null()) return nullptr;
    if (!j.is_string())
        ctx.Fail("expected a component reference \"@Name\" or \"@Name:Type\", got " + JsonExcerpt(j));
    std::string ref = j.get<std::string>();
    GameObject* o = ctx.ResolveObject(ref);
    if (!o) return nullptr;  // optional and absent
    // The "?" covers a missing component as well as a missing object: "@?Player" gives null when
    // Player exists but has no matching component. A component named after the colon that has the
    // wrong type still fails.
    bool optional = ref.size() > 1 && ref[1] == '?';
    size_t colon = ref.find(':');
    Component* found = nullptr;
    if (colon != std::string::npos) {
        std::string type = ref.substr(colon + 1);
        found = o->GetComponentByName(type);
        if (found && !isWanted(found))
            ctx.Fail("component '" + type + "' on '" + o->name + "' has the wrong type");
    } else {
        // Without a type name the first match in component order wins, so an object with several
        // matches needs the "@Name:Type" form to pick a later one.
        for (auto& c : o->components())
            if (isWanted(c.get())) {
                found = c.get();
                break;
            }
    }
    if (!found && !optional) {
        // A type that was never registered has no name to show, so the message falls back to
        // "such".
        const TypeInfo* info = Registry::Get().Find(want);
        ctx.Fail("object '" + o->name + "' has no " + (info ? info->name : std::string("such")) +
                 " component");
    }
    return found;
}

// --- records -------------------------------------------------------------------------------------

std::map<std::type_index, RecordInfo>& RecordTypes() {
    // Built on first use, because registrars in other source files call this during static
    // initialisation, when a plain global might not be constructed yet.
    static std::map<std::type_index, RecordInfo> types;
    return types;
}

// Fields that the JSON leaves out keep the value target already has. target must point to the type
// info was built for, as the readers cast it unchecked.
void ReadRecord(const RecordInfo& info, void* target, const Json& j, LoadContext& ctx) {
    if (!j.is_object()) ctx.Fail("expected a " + info.name + " record (a JSON object)");
    for (auto& [key, value] : j.items()) {
        // Lets authors annotate a record; the key is skipped before the lookup and so never counts
        // as unknown.
        if (key == "comment") continue;
        auto it = info.fields.find(key);
        if (it == info.fields.end()) ctx.Fail("unknown field '" + key + "' of " + info.name);
        ctx.path.push_back(key);
        it->second.read(target, value, ctx);
        ctx.path.pop_back();
    }
}

// --- registry ------------------------------------------------------------------------------------

Registry& Registry::Get() {
    static Registry r;
    return r;
}

const TypeInfo* Registry::Find(const std::string& name) const {
    auto it = byName_.find(name);
    return it == byName_.end() ? nullptr : it->second.get();
}

const TypeInfo* Registry::Find(std::type_index type) const {
    auto it = byType_.find(type);
    return it == byType_.end() ? nullptr : it->second;
}

TypeInfo& Registry::Add(const std::string& name, std::type_index type) {
    auto& slot = byName_[name];
    // Registering a name again reuses its TypeInfo, so pointers handed out earlier stay valid and
    // existing fields and ops remain unless overwritten. byName_ owns the object; byType_ only
    // points to it.
    if (!slot) slot = std::make_unique<TypeInfo>();
    slot->name = name;
    slot->type = type;
    byType_[type] = slot.get();
    return *slot;
}

// Text that parses as JSON takes its JSON type and anything else stays a string: "3" becomes a
// number, "true" a bool, and hello a string. Empty text means no argument and gives null.
Json ArgFromString(const std::string& s) {
    if (s.empty()) return nullptr;
    try {
        return ParseJson(s, "argument");
    } catch (const ContentError&) {
        return s;
    }
}

void CallOperation(Component& c, const std::string& op, const Json& arg) {
    const TypeInfo* info = c.typeInfo();
    // A component without type info is treated like one lacking the operation, so both end in the
    // same error.
    const OpInfo* o = info ? info->FindOp(op) : nullptr;
    if (!o) throw ContentError("component " + c.TypeName() + " has no operation '" + op + "'");
    // An operation with a parameter converts arg inside call, so a value of the wrong type throws
    // before the member function runs; one without ignores arg.
    o->call(c, arg);
}

}  // namespace ls
