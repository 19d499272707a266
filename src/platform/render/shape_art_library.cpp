// Shape art: the sprite library (files, colour variants, the placeholder) and sprite lookups.
#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>

#include "platform/core/json_reader.h"
#include "platform/core/log.h"
#include "platform/core/name_check.h"
#include "platform/render/shape_art.h"

namespace ls {

using json = nlohmann::json;

// Scans in file order, so if two parts share a name the lower index wins.
int ShapeArt::FindPart(const std::string& partName) const {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == partName) return static_cast<int>(i);
    return -1;
}

// The pointer goes into this art's own `animations` vector, so it dies with the art or when that
// vector reallocates.
const Animation* ShapeArt::FindAnimation(const std::string& animName) const {
    for (const Animation& a : animations)
        if (a.name == animName) return &a;
    return nullptr;
}

size_t ShapeArt::TriangleCount() const {
    size_t n = 0;
    for (const Part& p : parts) n += p.mesh.TriangleCount();
    return n;
}

// The default zero centre and corner radius give a plain square from -0.5 to 0.5, which matches
// ShapeArt's default size and pivot.
ShapeArt MakePlaceholderArt(const std::string& name) {
    ShapeArt art;
    art.name = name;
    art.placeholder = true;
    Part p;
    p.name = "placeholder";
    Shape s;
    s.kind = ShapeKind::RoundedRect;
    s.size = {1, 1};
    s.fill.kind = FillKind::Solid;
    s.fill.color = {1, 0, 1, 1};
    p.mesh = tess::TessellateShape(s);
    // Both detail levels need triangles, since a sprite drawn small uses the coarse mesh.
    p.coarseMesh = p.mesh;
    p.shapes.push_back(s);
    art.parts.push_back(std::move(p));
    art.drawOrder = {0};
    SealShapeArt(art);
    return art;
}

// Call it once the meshes are final: later vertex edits leave `reach`, `centre` and `radius`
// stale, and a second call gives the art a new id.
void SealShapeArt(ShapeArt& art) {
    // Starts at 1 because id 0 marks art put together by hand. Being atomic, it hands out distinct
    // ids even if sprites are sealed on several threads.
    static std::atomic<uint64_t> next{1};
    art.id = next++;
    float r2 = 0;
    for (Part& p : art.parts) {
        // Inverted bounds, so the first vertex replaces both corners.
        Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        for (const Mesh* m : {&p.mesh, &p.coarseMesh})
            for (const MeshVertex& v : m->vertices) {
                r2 = std::max(r2, v.pos.x * v.pos.x + v.pos.y * v.pos.y);
                lo = {std::min(lo.x, v.pos.x), std::min(lo.y, v.pos.y)};
                hi = {std::max(hi.x, v.pos.x), std::max(hi.y, v.pos.y)};
            }
        // A part without vertices still has inverted bounds; it keeps its centre and radius and
        // adds nothing to `reach`.
        if (lo.x > hi.x) continue;
        p.centre = (lo + hi) * 0.5f;
        float pr2 = 0;
        // Needs a second pass, because the centre is known only once all bounds are in. For the
        // placeholder square the centre is (0, 0) and the radius sqrt(0.25 + 0.25), about 0.707.
        for (const Mesh* m : {&p.mesh, &p.coarseMesh})
            for (const MeshVertex& v : m->vertices) {
                Vec2 d = v.pos - p.centre;
                pr2 = std::max(pr2, d.x * d.x + d.y * d.y);
            }
        p.radius = std::sqrt(pr2);
    }
    art.reach = std::sqrt(r2);
}

SpriteLibrary::SpriteLibrary() {
#ifdef LS_SOURCE_ASSET_DIR
    dir_ = std::string(LS_SOURCE_ASSET_DIR) + "/sprites";
#else
    dir_ = "assets/sprites";
#endif
}

SpriteLibrary& SpriteLibrary::Instance() {
    static SpriteLibrary lib;
    return lib;
}

bool SpriteLibrary::Exists(const std::string& name) const {
    if (cache_.count(name) || found_.count(name)) return true;
    std::error_code ec;
    // With the error code overload, a filesystem error counts as not found instead of throwing.
    if (!std::filesystem::is_regular_file(dir_ + "/" + name + ".json", ec)) return false;
    found_.insert(name);
    return true;
}

// Sprite names in scene and template files are checked against the library's folder at load.
static const bool kSpriteNamesChecked =
    (SetNameCheck(NameKind::Sprite, [](const std::string& n) { return SpriteLibrary::Instance().Exists(n); }),
     true);

// Sprites cached from the old folder would otherwise still answer for the same names, so
// references from Get end here.
void SpriteLibrary::SetDirectory(const std::string& dir) {
    dir_ = dir;
    Clear();
}

namespace {

// The text of <dir>/<name>.json, or nothing when there is no such file.
std::optional<std::string> ReadSpriteText(const std::string& dir, const std::string& name) {
    std::string path = dir + "/" + name + ".json";
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    return ReadTextFile(path);
}

// A variant {"version": 1, "extends": "base", "palette": {...}} is its base's document with some
// of the base's palette colours replaced.
json ResolveVariant(json doc, const std::string& dir, const std::string& file, int depth) {
    if (!doc.is_object() || !doc.contains("extends")) return doc;
    // The code below relies on this not returning: `*text`, for instance, is read right after the
    // check for a missing base.
    auto fail = [&](const std::string& what) { JsonPath(file).Fail(what); };
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "version" && it.key() != "extends" && it.key() != "palette" &&
            !it.key().starts_with("_"))
            fail("unknown key '" + it.key() + "' (a variant holds 'extends' and 'palette' only)");
    const json& ext = doc["extends"];
    if (!ext.is_string() || ext.get<std::string>().empty()) fail("'extends' must be a sprite name");
    std::string baseName = ext.get<std::string>();
    // Get starts at depth 0, so eight 'extends' links pass and a ninth fails. A sprite that
    // extends itself stops here too.
    if (depth >= 8) fail("'extends' chain is too deep (a loop?)");
    std::optional<std::string> text = ReadSpriteText(dir, baseName);
    if (!text) fail("'extends': no sprite '" + baseName + "'");
    std::string baseFile = "sprites/" + baseName + ".json";
    json base = ResolveVariant(ParseJson(*text, baseFile), dir, baseFile, depth + 1);
    if (!base.is_object()) return base;  // the parser names what is wrong with it
    if (auto it = doc.find("palette"); it != doc.end()) {
        if (!it->is_object()) fail("'palette' must be an object of named colours");
        json& colours = base["palette"];
        for (auto c = it->begin(); c != it->end(); ++c) {
            // A variant can recolour but not add: a misspelt colour name fails here instead of
            // being silently ignored.
            if (!colours.is_object() || !colours.contains(c.key()))
                fail("palette: '" + baseName + "' has no colour '" + c.key() + "'");
            colours[c.key()] = c.value();
        }
    }
    return base;
}

}  // namespace

// A parse error leaves before the emplace, so a bad file is not cached and the next call reads it
// again.
const ShapeArt& SpriteLibrary::Get(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return *it->second;
    std::unique_ptr<ShapeArt> art;
    if (std::optional<std::string> text = ReadSpriteText(dir_, name); !text) {
        LogWarningOnce("RENDER", "missing sprite '" + name + "'");
        // The placeholder is cached like a real sprite, so a file added later is not picked up
        // until Clear or SetDirectory.
        art = std::make_unique<ShapeArt>(MakePlaceholderArt(name));
    } else {
        std::string file = "sprites/" + name + ".json";
        art = std::make_unique<ShapeArt>(
            ParseShapeArt(ResolveVariant(ParseJson(*text, file), dir_, file, 0), name, file));
    }
    return *cache_.emplace(name, std::move(art)).first->second;
}

}  // namespace ls
