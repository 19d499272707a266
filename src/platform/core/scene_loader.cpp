/*
 * Turns scene and template files into trees of GameObjects in two stages. The first works on JSON
 * alone: the files a file extends are resolved before it, and its entries are merged onto theirs,
 * objects by name and components by type. The second walks the merged JSON depth first, expands
 * 'template' entries as it meets them, creates the objects and fills their fields. One LoadContext
 * runs through that stage, holding the place in the file for messages, the objects made so far and
 * the steps put off until the tree stands. Resolved templates stay in a process-wide cache.
 */
#include "platform/core/scene_loader.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"

namespace ls {
namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// Limits that keep a damaged file from running the loader out of stack.
constexpr int kMaxExtends = 8;
// Compared with > against a depth that starts at 0, so depths 0 to 32 pass: 33 levels, the root
// included.
constexpr int kMaxObjectDepth = 32;

void RequireVersion(const json& j, const std::string& path) {
    JsonVersion(j, JsonPath(path));
}

// The name of an object entry, "" when it has none; a name that is not a string is refused.
std::string EntryName(const json& o, const std::string& path, const char* what = "name") {
    // An entry of the wrong shape counts as nameless here, so a search through a base list passes
    // over it; Build reports it when it gets there.
    if (!o.is_object()) return "";
    auto it = o.find(what);
    if (it == o.end()) return "";
    if (!it->is_string())
        JsonPath(path).Fail(std::string("'") + what + "' must be a string, got " + JsonExcerpt(*it));
    return it->get<std::string>();
}

bool Removes(const json& o, const std::string& path, const std::string& name) {
    auto it = o.find("remove");
    if (it == o.end()) return false;
    return JsonBool(*it, JsonPath(path, {"'" + name + "'", "remove"}));
}

// The merges take `over` apart: its values are moved into `base`, not copied (a scene file's
// objects are most of its text).
void MergeObjectList(json& base, json&& over, const std::string& path);

// Lays one entry over another. Components and children are merged item by item; any other key
// replaces the base's value whole, so a 'position' is never mixed from both.
void MergeObject(json& base, json&& over, const std::string& path) {
    for (auto& [key, value] : over.items()) {
        if (key == "components") {
            // operator[] adds a null when the base has no components, which the next line turns
            // into an empty array to append to.
            json& comps = base["components"];
            if (!comps.is_array()) comps = json::array();
            if (!value.is_array())
                throw ContentError(path + ": object '" + EntryName(base, path) +
                                   "': 'components' must be an array");
            for (auto& c : value) {
                if (!c.is_object())
                    throw ContentError(path + ": object '" + EntryName(base, path) +
                                       "': a component must be an object, got " + JsonExcerpt(c));
                std::string type = EntryName(c, path, "type");
                // The search takes the first match and sees entries added by this same loop, so a
                // second entry of one type merges into the first instead of adding another
                // component.
                auto it = std::find_if(comps.begin(), comps.end(),
                                       [&](const json& b) { return EntryName(b, path, "type") == type; });
                bool remove = Removes(c, path, type);
                if (it == comps.end()) {
                    if (!remove) comps.push_back(std::move(c));
                } else if (remove) {
                    comps.erase(it);
                } else {
                    // Merges one level deep: fields the entry doesn't mention keep the base's
                    // values, and an array or object field is replaced as a whole.
                    for (auto& [k, v] : c.items()) (*it)[k] = std::move(v);
                }
            }
        } else if (key == "children") {
            json& kids = base["children"];
            if (!kids.is_array()) kids = json::array();
            MergeObjectList(kids, std::move(value), path);
        } else {
            base[key] = std::move(value);
        }
    }
}

// Entries meet the base's by name. A new entry goes right after the entry written before it in the
// same list, so a file places its additions among the base's objects; one that comes first (or
// follows only new entries) goes to the end.
void MergeObjectList(json& base, json&& over, const std::string& path) {
    if (!over.is_array()) throw ContentError(path + ": 'objects' and 'children' must be arrays");
    // `at` is the index for the next new entry. With base [A, B, C] and over [A, X, Y], A matches
    // at 0 and sets it to 1, X goes in at 1 and Y at 2, giving A, X, Y, B, C.
    constexpr size_t kAtEnd = size_t(-1);
    size_t at = kAtEnd;
    for (auto& o : over) {
        if (!o.is_object() || !o.contains("name")) throw ContentError(path + ": every object needs a 'name'");
        std::string name = EntryName(o, path);
        // The base is searched as it grows, so two entries of the same name in one list end up as
        // one object, the later one's values winning.
        auto it =
            std::find_if(base.begin(), base.end(), [&](const json& b) { return EntryName(b, path) == name; });
        size_t index = size_t(it - base.begin());
        bool remove = Removes(o, path, name);
        if (it == base.end()) {
            // Dropping an object the base doesn't have is no error, and it leaves the insertion
            // point alone.
            if (remove) continue;
            if (at == kAtEnd) {
                base.push_back(std::move(o));
            } else {
                base.insert(base.begin() + std::ptrdiff_t(at), std::move(o));
                ++at;
            }
        } else if (remove) {
            base.erase(it);
            // Erasing an entry before the insertion point moves everything after it down by one:
            // with `at` 3, erasing index 0 makes it 2. Erasing at or after `at` changes nothing.
            if (at != kAtEnd && index < at) --at;
        } else {
            MergeObject(*it, std::move(o), path);
            at = index + 1;
        }
    }
}

// Holds merged 'object' values, keyed by template name alone; the asset folder is not part of the
// key.
std::map<std::string, json>& TemplateCache() {
    static std::map<std::string, json> cache;
    return cache;
}

// Declared ahead because SceneBuilder calls it, while the definition comes after the class.
json ResolveTemplateJson(const std::string& name, const std::string& assetDir, int depth);
void MergeObject(json& base, json&& over, const std::string& path);

}  // namespace

// Creates objects from merged JSON, parents before their children. Each level pushes its label on
// ctx_.path and pops it on the normal way out only; Fail throws with the path still standing,
// which is how a message names the entry.
class SceneBuilder {
  public:
    SceneBuilder(LoadContext& ctx, const std::string& assetDir) : ctx_(ctx), assetDir_(assetDir) {}

    // Builds the object of entry `j`; an entry made from a template is used up by the merge.
    GameObject* Build(json& j, GameObject* parent, size_t index, int depth = 0) {
        std::string label = (parent ? "children[" : "objects[") + std::to_string(index) + "]";
        if (!j.is_object()) {
            ctx_.path.push_back(label);
            ctx_.Fail("an object entry must be a JSON object, got " + JsonExcerpt(j));
        }
        // Resolving a template leaves the 'template' entries among its children unexpanded, so one
        // that holds itself resolves without trouble and would recurse only here. This count ends
        // it.
        if (depth > kMaxObjectDepth) {
            ctx_.path.push_back(label);
            ctx_.Fail("objects nested deeper than " + std::to_string(kMaxObjectDepth) +
                      " levels (a template that holds itself?)");
        }
        // Owns the template's copy for the whole call, since `o` and `nameValue` below may point
        // into it.
        json merged;
        json* src = &j;
        if (j.contains("template")) {
            // An object made from a template, with this entry's values on top.
            if (!j["template"].is_string()) {
                ctx_.path.push_back(label);
                ctx_.Fail("'template' must be a template name");
            }
            try {
                merged = ResolveTemplateJson(j["template"].get<std::string>(), assetDir_, 0);
            } catch (const ContentError& e) {
                // The usual label with the object's name is pushed only after the merge, so a
                // failure before that has to push its own.
                ctx_.path.push_back(label);
                ctx_.Fail(e.what());
            }
            // Has to go before the merge, which would otherwise carry the key into `merged`, where
            // the check of known keys refuses it.
            j.erase("template");
            // The entry's own name wins; without one the object takes the template's.
            MergeObject(merged, std::move(j), ctx_.file);
            src = &merged;
        }
        json& o = *src;
        const json* nameValue = o.contains("name") ? &o["name"] : nullptr;
        std::string name = nameValue && nameValue->is_string() ? nameValue->get<std::string>() : "";
        ctx_.path.push_back(label + " '" + name + "'");
        if (nameValue && !nameValue->is_string())
            ctx_.Fail("'name' must be a string, got " + JsonExcerpt(*nameValue));
        if (name.empty()) ctx_.Fail("missing 'name'");
        auto* go = new GameObject(name);
        if (parent) {
            go->parent_ = parent;
            parent->children_.push_back(go);
        }
        // Listed as soon as it exists, because the catch blocks of BuildScene and BuildTemplate
        // delete what this list holds. An object created but not listed would leak if a later
        // field failed.
        ctx_.objects.push_back(go);
        // 'template' is missing on purpose of this check: an entry's own was erased above, so one
        // found here stands in the top object of a template file, where 'extends' is the way to
        // build on another. 'remove' is listed because an entry with "remove": false is kept with
        // that key.
        static const std::set<std::string> known = {"name",     "tag",      "layer",  "active",
                                                    "position", "rotation", "scale",  "components",
                                                    "children", "remove",   "comment"};
        for (auto& [key, value] : o.items()) {
            if (!known.count(key)) ctx_.Fail("unknown object key '" + key + "'");
        }
        if (o.contains("layer")) {
            // A number must lie in 0 to 31; a name is looked up, and a negative result means there
            // is no such layer.
            const json& l = o["layer"];
            if (l.is_number()) {
                ctx_.path.push_back("layer");
                go->layer = JsonInt(l, ctx_, 0, 31);
                ctx_.path.pop_back();
            } else if (l.is_string()) {
                go->layer = Layers::NameToLayer(l.get<std::string>());
                if (go->layer < 0) ctx_.Fail("unknown layer '" + l.get<std::string>() + "'");
            } else
                ctx_.Fail("'layer' must be a layer name or number");
        }
        // Picks the codec from the type of the member it is given. A missing key leaves the
        // GameObject's default in place.
        auto read = [&](const char* key, auto& out) {
            if (!o.contains(key)) return;
            ctx_.path.push_back(key);
            FieldCodec<std::remove_reference_t<decltype(out)>>::Read(o[key], out, ctx_);
            ctx_.path.pop_back();
        };
        read("tag", go->tag);
        read("active", go->activeSelf_);
        read("position", go->localPosition);
        read("rotation", go->localRotation);
        read("scale", go->localScale);
        if (o.contains("components")) {
            if (!o["components"].is_array()) ctx_.Fail("'components' must be an array");
            size_t ci = 0;
            for (auto& cj : o["components"]) BuildComponent(go, cj, ci++);
        }
        if (o.contains("children")) {
            if (!o["children"].is_array()) ctx_.Fail("'children' must be an array");
            size_t k = 0;
            for (auto& ch : o["children"]) Build(ch, go, k++, depth + 1);
        }
        ctx_.path.pop_back();
        return go;
    }

  private:
    // Attaches the component first and fills it afterwards, so a failing field leaves it owned by
    // an object the caller's cleanup deletes.
    void BuildComponent(GameObject* go, const json& cj, size_t index) {
        const json* typeValue = cj.is_object() && cj.contains("type") ? &cj["type"] : nullptr;
        std::string type = typeValue && typeValue->is_string() ? typeValue->get<std::string>() : "";
        ctx_.path.push_back("components[" + std::to_string(index) + "] '" + type + "'");
        if (!cj.is_object()) ctx_.Fail("a component must be an object, got " + JsonExcerpt(cj));
        if (typeValue && !typeValue->is_string())
            ctx_.Fail("'type' must be a string, got " + JsonExcerpt(*typeValue));
        if (type.empty()) ctx_.Fail("a component needs a 'type'");
        const TypeInfo* info = Registry::Get().Find(type);
        if (!info) ctx_.Fail("unknown component type '" + type + "'");
        auto comp = info->create();
        // `comp` is empty once AttachComponent has taken it; the fields below are written through
        // this pointer.
        Component* raw = comp.get();
        go->AttachComponent(std::move(comp), info, false);
        for (auto& [key, value] : cj.items()) {
            if (key == "type" || key == "comment") continue;
            // Written straight to the base member, not looked up among the fields the type
            // registered.
            if (key == "enabled") {
                bool e = true;
                FieldCodec<bool>::Read(value, e, ctx_);
                raw->enabled_ = e;
                continue;
            }
            const FieldInfo* f = info->FindField(key);
            // A misspelt field stops the load here instead of leaving a default in place
            // unnoticed.
            if (!f) ctx_.Fail("unknown field '" + key + "' of " + type);
            ctx_.path.push_back(key);
            f->read(raw, value, ctx_);
            ctx_.path.pop_back();
        }
        ctx_.path.pop_back();
    }

    // Both members are references, so the caller's context and folder string must outlive the
    // builder.
    LoadContext& ctx_;
    const std::string& assetDir_;
};

namespace {

// Resolves the 'extends' chain from the far end back: the base is fetched first and this file's
// object merged onto it. A template is cached only when its whole chain is done, so a loop never
// meets the cache; it reads files at depths 0 to 8 and throws at 9.
json ResolveTemplateJson(const std::string& name, const std::string& assetDir, int depth) {
    if (depth > kMaxExtends)
        throw ContentError("template '" + name + "': 'extends' chain is too deep (a loop?)");
    auto& cache = TemplateCache();
    // Returned by value, since callers take the result apart while merging and building; the
    // cached value stays whole.
    if (auto it = cache.find(name); it != cache.end()) return it->second;
    // The name becomes part of a path. A subfolder such as "a/b" is allowed, while a leading slash
    // or ".." anywhere in the name is refused.
    if (name.empty() || name.find("..") != std::string::npos || name[0] == '/')
        throw ContentError("template name '" + name + "' is not a plain name");
    std::string path = assetDir + "/templates/" + name + ".json";
    std::error_code ec;
    if (!fs::is_regular_file(path, ec))
        throw ContentError("template '" + name + "' not found (" + path + ")");
    json j = ReadJsonFile(path);
    RequireVersion(j, path);
    if (!j.contains("object") || !j["object"].is_object()) throw ContentError(path + ": missing 'object'");
    json obj = std::move(j["object"]);
    if (j.contains("extends")) {
        if (!j["extends"].is_string())
            throw ContentError(path + ": 'extends' must be a template name, got " +
                               JsonExcerpt(j["extends"]));
        json base = ResolveTemplateJson(j["extends"].get<std::string>(), assetDir, depth + 1);
        MergeObject(base, std::move(obj), path);
        obj = std::move(base);
    }
    // Serves templates that extend nothing: a resolved base already has a name, which the
    // extending one inherits if it gives none.
    if (!obj.contains("name")) obj["name"] = name;
    cache[name] = obj;
    return obj;
}

}  // namespace

std::vector<SceneInfo> SceneLoader::ReadBuildList(const std::string& file) {
    json j = ReadJsonFile(file);
    RequireVersion(j, file);
    if (!j.contains("scenes") || !j["scenes"].is_array())
        throw ContentError(file + ": missing 'scenes' array");
    std::vector<SceneInfo> out;
    for (const JsonIn& s : JsonIn::View(j, file)["scenes"].Elements()) {
        s.OnlyKeys({"index", "name", "file", "aliases"});
        SceneInfo info{s["index"].Int(0, 100000), s.StringOr("name", ""), s["file"].String()};
        // An alias becomes an entry of its own with the same index and file, so the list can be
        // longer than 'scenes' and an index can occur more than once.
        out.push_back(info);
        // Further names of the same scene ("MainMenu" besides "MainMenuVuraderu").
        if (auto aliases = s.Find("aliases"))
            for (const JsonIn& a : aliases->Elements())
                out.push_back({info.buildIndex, a.String(), info.file});
    }
    return out;
}

// Depth counts the files along the 'extends' chain, which is what ends a chain that loops back on
// itself.
json SceneLoader::ResolveSceneJson(const std::string& path, int depth) {
    if (depth > kMaxExtends) throw ContentError(path + ": 'extends' chain is too deep (a loop?)");
    json j = ReadJsonFile(path);
    RequireVersion(j, path);
    for (auto& [key, value] : j.items()) {
        (void)value;
        if (key != "version" && key != "extends" && key != "settings" && key != "objects" && key != "comment")
            throw ContentError(path + ": unknown key '" + key + "'");
    }
    // An empty scene to merge onto when nothing is extended; otherwise the resolved base takes its
    // place.
    json result = {{"version", 1}, {"settings", json::object()}, {"objects", json::array()}};
    if (j.contains("extends")) {
        if (!j["extends"].is_string()) throw ContentError(path + ": 'extends' must be a file name");
        // Relative to the folder of the extending file, unlike a template's 'extends', which is a
        // name looked up in the templates folder.
        std::string base = (fs::path(path).parent_path() / j["extends"].get<std::string>()).string();
        std::error_code ec;
        if (!fs::is_regular_file(base, ec))
            throw ContentError(path + ": 'extends': cannot open file " + JsonExcerpt(j["extends"]));
        result = ResolveSceneJson(base, depth + 1);
    }
    if (j.contains("settings")) {
        if (!j["settings"].is_object()) throw ContentError(path + ": 'settings' must be an object");
        // A JSON merge patch: nested objects merge key by key, arrays are replaced whole, and a
        // null removes the base's setting.
        result["settings"].merge_patch(j["settings"]);
    }
    // Runs without a base as well, so the rules on names, duplicates and 'remove' hold for the
    // top-level objects of a plain scene too.
    if (j.contains("objects")) MergeObjectList(result["objects"], std::move(j["objects"]), path);
    return result;
}

// Gives back a complete scene or throws with its objects deleted. On success the caller takes over
// the roots.
SceneLoader::Built SceneLoader::BuildScene(const std::string& path, const std::string& assetDir) {
    json j = ResolveSceneJson(path);
    LoadContext ctx;
    ctx.file = path;
    ctx.assetDir = assetDir;
    Built built;
    built.settings = j["settings"];
    try {
        size_t i = 0;
        for (auto& o : j["objects"]) {
            SceneBuilder b(ctx, assetDir);
            built.roots.push_back(b.Build(o, nullptr, i++));
        }
        ctx.path.clear();
        // Put off until every root is built, so these steps can reach objects that come later in
        // the file than the entry that queued them.
        for (size_t k = 0; k < ctx.deferred.size(); ++k) ctx.deferred[k]();
    } catch (...) {
        // Goes by the context's list, not by the roots: a root joins built.roots only after its
        // whole subtree is built, so the failing one is not there yet.
        for (auto* o : ctx.objects) {
            o->children_.clear();  // each object is deleted on its own
            delete o;
        }
        throw;
    }
    return built;
}

GameObject* SceneLoader::BuildTemplate(const std::string& name, const std::string& assetDir) {
    // Done before any object exists, so a missing or damaged template needs no cleanup. Only the
    // JSON is cached; each call creates new objects.
    json obj = ResolveTemplateJson(name, assetDir, 0);
    LoadContext ctx;
    ctx.file = assetDir + "/templates/" + name + ".json";
    ctx.assetDir = assetDir;
    GameObject* root = nullptr;
    try {
        SceneBuilder b(ctx, assetDir);
        root = b.Build(obj, nullptr, 0);
        ctx.path.clear();
        for (size_t k = 0; k < ctx.deferred.size(); ++k) ctx.deferred[k]();
    } catch (...) {
        for (auto* o : ctx.objects) {
            o->children_.clear();
            delete o;
        }
        throw;
    }
    return root;
}

// Also fills the cache, so a later BuildTemplate of that name does no reading. Component types and
// field names are not looked at here; those fail only when the template is built.
void SceneLoader::CheckTemplate(const std::string& name, const std::string& assetDir) {
    ResolveTemplateJson(name, assetDir, 0);
}

nlohmann::json SceneLoader::TemplateJson(const std::string& name, const std::string& assetDir) {
    return ResolveTemplateJson(name, assetDir, 0);
}

// The next use of a template reads its file again. Values handed out earlier are copies and stay
// as they are.
void SceneLoader::ClearCache() {
    TemplateCache().clear();
}

}  // namespace ls
