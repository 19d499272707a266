// Shape art: reading a sprite file's JSON into shapes, parts and animations.
#include <algorithm>
#include <cmath>
#include <map>
#include <nlohmann/json.hpp>

#include "platform/core/json_reader.h"
#include "platform/core/log.h"
#include "platform/render/shape_art.h"

namespace ls {

using json = nlohmann::json;

namespace {

using Palette = std::map<std::string, Color>;

// Where a value is read: the file and a path to the entry ("parts[0].shapes[2]"), and the sprite's
// named colours.
struct Ctx : JsonPlace {
    // The file name is bound by reference, so a context must not outlive the string it was built
    // from. The entry path is an owned copy, which lets each nested context extend its own.
    Ctx(const std::string& f, std::string e, const Palette* p = nullptr)
        : file(f), entry(std::move(e)), palette(p) {}
    const std::string& file;
    std::string entry;
    const Palette* palette = nullptr;
    std::string Where() const override { return entry.empty() ? file : file + ": " + entry; }
    // The dot is added only below the root: Sub("parts[0]") on the root gives "parts[0]", and
    // Sub("pivot") on that gives "parts[0].pivot". The palette pointer is copied as it stands at
    // the time, so a context made before the palette is set stays without one.
    Ctx Sub(const std::string& e) const { return {file, entry.empty() ? e : entry + "." + e, palette}; }
    Ctx Index(const std::string& e, size_t i) const { return Sub(e + "[" + std::to_string(i) + "]"); }
};

// Fails on a key that is neither listed nor starts with an underscore, so a misspelt optional key
// is an error and not a silent default. The value must be a JSON object, since key() throws on
// iterators of other types; callers test for that first. An empty key counts as unknown.
void CheckKeys(const json& obj, const Ctx& ctx, std::initializer_list<const char*> allowed) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const std::string& k = it.key();
        if (!k.empty() && k[0] == '_') continue;  // "_comment" and the like
        bool ok = false;
        for (const char* a : allowed) ok = ok || k == a;
        if (!ok) ctx.Fail("unknown key '" + k + "'");
    }
}

// Returns a reference into the object, valid only as long as the document lives. This relies on
// Fail not returning: otherwise the end iterator would be dereferenced on the next line. The other
// parsers rely on it in the same way.
const json& Need(const json& obj, const char* key, const Ctx& ctx, const char* what) {
    auto it = obj.find(key);
    if (it == obj.end()) ctx.Fail(std::string(what) + " needs '" + key + "'");
    return *it;
}

// Extends the path before converting, so JsonFloat is handed the place of the number itself, such
// as "parts[0].shapes[1].radius", and not just the enclosing entry.
float Num(const json& v, const Ctx& ctx, const std::string& key) {
    return JsonFloat(v, ctx.Sub(key));
}

// The default stands in only for an absent key. A key that is present has its value converted,
// whatever that value is.
float NumOr(const json& obj, const char* key, float def, const Ctx& ctx) {
    auto it = obj.find(key);
    return it == obj.end() ? def : Num(*it, ctx, key);
}

// The array shape and both element types are tested first, so a wrong form gets one message about
// [x, y] and indexing v[0] and v[1] is valid below.
Vec2 ParseVec(const json& v, const Ctx& ctx, const std::string& key) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        ctx.Fail("'" + key + "' must be [x, y]");
    return {Num(v[0], ctx, key), Num(v[1], ctx, key)};
}

// Only a missing key yields the default; an explicit null is not an array and fails in ParseVec.
Vec2 VecOr(const json& obj, const char* key, Vec2 def, const Ctx& ctx) {
    auto it = obj.find(key);
    return it == obj.end() ? def : ParseVec(*it, ctx, key);
}

// A colour "#RRGGBB", "#RRGGBBAA" or "$name" of the sprite's palette.
Color ParseColor(const json& v, const Ctx& ctx, const std::string& key) {
    Color c;
    // A leading $ settles the matter here: an unknown name, or a context with no palette, fails
    // and never reaches the hex parser.
    if (v.is_string() && v.get<std::string>().starts_with("$")) {
        std::string name = v.get<std::string>().substr(1);
        if (ctx.palette)
            if (auto it = ctx.palette->find(name); it != ctx.palette->end()) return it->second;
        ctx.Fail("'$" + name + "' is not a colour of the palette");
    }
    if (!v.is_string() || !ParseHexColor(v.get<std::string>().c_str(), c))
        ctx.Fail("'" + key + "' must be a colour \"#RRGGBB\", \"#RRGGBBAA\" or \"$name\" of the palette");
    return c;
}

// The count is checked after conversion, so a malformed point is reported ahead of a list that is
// too short. Polygons ask for three points, lines for two.
std::vector<Vec2> ParsePoints(const json& v, const Ctx& ctx, size_t minCount) {
    if (!v.is_array()) ctx.Fail("'points' must be a list of [x, y]");
    std::vector<Vec2> pts;
    for (size_t i = 0; i < v.size(); ++i) pts.push_back(ParseVec(v[i], ctx.Index("points", i), "point"));
    if (pts.size() < minCount) ctx.Fail("'points' needs at least " + std::to_string(minCount) + " points");
    return pts;
}

struct Bounds {
    // Starts inside out, so the first Add sets both corners to that point.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    void Add(Vec2 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
};

// Reads a solid colour or a gradient. The extent holds points on the shape's edge and supplies
// geometry the file omits. For a square from (-1, -1) to (1, 1), a linear gradient runs from (0,
// -1) to (0, 1) by default, and a radial one is centred on (0, 0) with radius 1.414, the distance
// to a corner.
Fill ParseFill(const json& v, const Ctx& ctx, const std::vector<Vec2>& extent) {
    Bounds b;
    for (Vec2 p : extent) b.Add(p);
    Fill f;
    if (v.is_string()) {
        f.kind = FillKind::Solid;
        f.color = ParseColor(v, ctx, "fill");
        return f;
    }
    if (!v.is_object()) ctx.Fail("'fill' must be a colour or a gradient object");
    CheckKeys(v, ctx, {"type", "from", "to", "center", "radius", "stops"});
    const json& type = Need(v, "type", ctx, "gradient");
    // A type that is not a string becomes empty text, which matches neither kind and ends in the
    // same error as an unknown name.
    std::string t = type.is_string() ? type.get<std::string>() : "";
    if (t == "linear")
        f.kind = FillKind::Linear;
    else if (t == "radial")
        f.kind = FillKind::Radial;
    else
        ctx.Fail("gradient 'type' must be \"linear\" or \"radial\"");
    const json& stops = Need(v, "stops", ctx, "gradient");
    if (!stops.is_array() || stops.size() < 2) ctx.Fail("gradient needs two or more 'stops'");
    for (size_t i = 0; i < stops.size(); ++i) {
        Ctx sc = ctx.Index("stops", i);
        const json& s = stops[i];
        if (!s.is_array() || s.size() != 2) sc.Fail("a stop must be [position, \"#colour\"]");
        GradientStop st{Num(s[0], sc, "position"), ParseColor(s[1], sc, "colour")};
        if (st.t < 0 || st.t > 1) sc.Fail("stop position must be within 0..1");
        // SampleStops searches the list front to back and needs it sorted. Equal positions are
        // accepted, because only a smaller one fails.
        if (!f.stops.empty() && st.t < f.stops.back().t) sc.Fail("stops must be in increasing order");
        f.stops.push_back(st);
    }
    Vec2 mid = (b.lo + b.hi) * 0.5f;
    if (f.kind == FillKind::Linear) {
        f.from = VecOr(v, "from", {mid.x, b.lo.y}, ctx);
        f.to = VecOr(v, "to", {mid.x, b.hi.y}, ctx);
        // EvalFill divides by this squared length, so ends less than a millionth apart are
        // refused. The defaults can cause this too: a level line has the same lowest and highest
        // y, so its gradient needs explicit ends.
        if ((f.to - f.from).SqrLength() < 1e-12f) ctx.Fail("linear gradient 'from' and 'to' coincide");
    } else {
        // The centre must be known before the default radius, which is the distance from it to the
        // farthest edge point. An off-centre gradient therefore still reaches its last stop at
        // that point.
        f.center = VecOr(v, "center", mid, ctx);
        float far = 0;
        for (Vec2 p : extent) far = std::max(far, (p - f.center).Length());
        f.radius = NumOr(v, "radius", far, ctx);
        if (f.radius <= 0) ctx.Fail("radial gradient 'radius' must be positive");
    }
    return f;
}

// Each type checks its own list of keys, so "radius" on a rect or "corner" on a circle is an
// error. Geometry is read first because a gradient may need the finished outline for its defaults;
// fill and outline are then handled once for all types.
Shape ParseShape(const json& v, const Ctx& ctx) {
    if (!v.is_object()) ctx.Fail("a shape must be an object");
    Shape s;
    const json& type = Need(v, "type", ctx, "shape");
    std::string t = type.is_string() ? type.get<std::string>() : "";
    if (t == "polygon") {
        CheckKeys(v, ctx, {"type", "points", "fill", "outline"});
        s.kind = ShapeKind::Polygon;
        s.points = ParsePoints(Need(v, "points", ctx, "polygon"), ctx, 3);
    } else if (t == "circle") {
        CheckKeys(v, ctx, {"type", "center", "radius", "fill", "outline"});
        s.kind = ShapeKind::Circle;
        s.center = VecOr(v, "center", {}, ctx);
        float r = Num(Need(v, "radius", ctx, "circle"), ctx, "radius");
        if (r <= 0) ctx.Fail("'radius' must be positive");
        s.radii = {r, r};
    } else if (t == "ellipse") {
        CheckKeys(v, ctx, {"type", "center", "radii", "fill", "outline"});
        s.kind = ShapeKind::Ellipse;
        s.center = VecOr(v, "center", {}, ctx);
        s.radii = ParseVec(Need(v, "radii", ctx, "ellipse"), ctx, "radii");
        if (s.radii.x <= 0 || s.radii.y <= 0) ctx.Fail("'radii' must be positive");
    } else if (t == "rect") {
        CheckKeys(v, ctx, {"type", "center", "size", "corner", "fill", "outline"});
        s.kind = ShapeKind::RoundedRect;
        s.center = VecOr(v, "center", {}, ctx);
        s.size = ParseVec(Need(v, "size", ctx, "rect"), ctx, "size");
        if (s.size.x <= 0 || s.size.y <= 0) ctx.Fail("'size' must be positive");
        s.cornerRadius = NumOr(v, "corner", 0, ctx);
        if (s.cornerRadius < 0) ctx.Fail("'corner' must not be negative");
    } else if (t == "line") {
        CheckKeys(v, ctx, {"type", "points", "width", "color", "fill", "closed", "caps", "outline"});
        s.kind = ShapeKind::Line;
        s.points = ParsePoints(Need(v, "points", ctx, "line"), ctx, 2);
        s.width = Num(Need(v, "width", ctx, "line"), ctx, "width");
        if (s.width <= 0) ctx.Fail("'width' must be positive");
        if (auto it = v.find("closed"); it != v.end()) {
            s.closed = JsonBool(*it, ctx.Sub("closed"));
        }
        if (auto it = v.find("caps"); it != v.end()) {
            std::string caps = it->is_string() ? it->get<std::string>() : "";
            if (caps != "round" && caps != "butt") ctx.Fail("'caps' must be \"round\" or \"butt\"");
            s.roundCaps = caps == "round";
        }
        // Both keys end up in the same fill, so one would overwrite the other. "color" sets a
        // solid fill right here, while "fill" is left to the shared code below, which also accepts
        // gradients.
        if (v.contains("color") && v.contains("fill")) ctx.Fail("a line takes 'color' or 'fill', not both");
        if (auto it = v.find("color"); it != v.end()) {
            s.fill.kind = FillKind::Solid;
            s.fill.color = ParseColor(*it, ctx, "color");
        }
    } else {
        // A type that is not a string is shown as its JSON text, since t is empty in that case.
        ctx.Fail("unknown shape type '" + (type.is_string() ? t : type.dump()) +
                 "' (polygon, circle, ellipse, rect, line)");
    }
    // The shape's edge, for gradients whose geometry the file leaves to us.
    std::vector<Vec2> extent = s.points;
    if (s.kind == ShapeKind::Circle || s.kind == ShapeKind::Ellipse)
        extent = tess::EllipseOutline(s.center, s.radii);
    else if (s.kind == ShapeKind::RoundedRect)
        extent = tess::RoundedRectOutline(s.center, s.size, s.cornerRadius);
    if (auto it = v.find("fill"); it != v.end()) s.fill = ParseFill(*it, ctx.Sub("fill"), extent);
    if (auto it = v.find("outline"); it != v.end()) {
        Ctx oc = ctx.Sub("outline");
        if (!it->is_object()) oc.Fail("'outline' must be {\"color\": ..., \"width\": ...}");
        CheckKeys(*it, oc, {"color", "width"});
        s.hasOutline = true;
        s.outlineColor = ParseColor(Need(*it, "color", oc, "outline"), oc, "color");
        s.outlineWidth = Num(Need(*it, "width", oc, "outline"), oc, "width");
        if (s.outlineWidth <= 0) oc.Fail("'width' must be positive");
    }
    // Such a shape would draw nothing, so it is taken as a mistake in the file. This must come
    // after both optional blocks, since either one is enough.
    if (s.fill.kind == FillKind::None && !s.hasOutline) ctx.Fail("shape has neither fill nor outline");
    return s;
}

AnimProperty ParseProperty(const json& v, const Ctx& ctx) {
    static const std::pair<const char*, AnimProperty> kNames[] = {
        {"rotate", AnimProperty::Rotate},   {"offsetX", AnimProperty::OffsetX},
        {"offsetY", AnimProperty::OffsetY}, {"scale", AnimProperty::Scale},
        {"scaleX", AnimProperty::ScaleX},   {"scaleY", AnimProperty::ScaleY},
        {"visible", AnimProperty::Visible}};
    std::string s = v.is_string() ? v.get<std::string>() : "";
    // A value that is not a string leaves s empty, which equals none of the names, so it reaches
    // the failure below. The function has no return after that and depends on Fail leaving it.
    for (auto& [n, p] : kNames)
        if (s == n) return p;
    ctx.Fail("unknown property '" + (v.is_string() ? s : v.dump()) +
             "' (rotate, offsetX, offsetY, scale, scaleX, scaleY, visible)");
}

// Turns a part name into its index in art.parts. The parts must therefore all be loaded before any
// animation is parsed, and must not be reordered afterwards.
int PartRef(const ShapeArt& art, const json& v, const Ctx& ctx) {
    if (!v.is_string()) ctx.Fail("'part' must be a part name");
    int i = art.FindPart(v.get<std::string>());
    if (i < 0) ctx.Fail("no part named '" + v.get<std::string>() + "'");
    return i;
}

// Reads one animation. Part names are stored as indices, and a channel is either a wave or a list
// of keys. The duration is settled last, because it may depend on the keys of all channels.
Animation ParseAnimation(const ShapeArt& art, const std::string& name, const json& v, const Ctx& ctx) {
    if (!v.is_object()) ctx.Fail("an animation must be an object");
    CheckKeys(v, ctx, {"loop", "duration", "channels", "hide"});
    Animation a;
    a.name = name;
    if (auto it = v.find("loop"); it != v.end()) {
        a.loop = JsonBool(*it, ctx.Sub("loop"));
    }
    a.duration = NumOr(v, "duration", 0, ctx);
    if (a.duration < 0) ctx.Fail("'duration' must not be negative");
    if (auto it = v.find("hide"); it != v.end()) {
        if (!it->is_array()) ctx.Fail("'hide' must be a list of part names");
        for (size_t i = 0; i < it->size(); ++i)
            a.hidden.push_back(PartRef(art, (*it)[i], ctx.Index("hide", i)));
    }
    const json& ch = Need(v, "channels", ctx, "animation");
    if (!ch.is_array()) ctx.Fail("'channels' must be a list");
    float lastKey = 0;
    for (size_t i = 0; i < ch.size(); ++i) {
        Ctx cc = ctx.Index("channels", i);
        const json& c = ch[i];
        if (!c.is_object()) cc.Fail("a channel must be an object");
        CheckKeys(c, cc, {"part", "property", "amplitude", "frequency", "phase", "base", "keys"});
        AnimChannel out;
        out.part = PartRef(art, Need(c, "part", cc, "channel"), cc);
        out.property = ParseProperty(Need(c, "property", cc, "channel"), cc);
        // The neutral value differs by property: 1 leaves a scale or visibility unchanged, while 0
        // is the neutral rotation or offset.
        bool scaleLike = out.property == AnimProperty::Scale || out.property == AnimProperty::ScaleX ||
                         out.property == AnimProperty::ScaleY || out.property == AnimProperty::Visible;
        out.base = NumOr(c, "base", scaleLike ? 1.0f : 0.0f, cc);
        out.amplitude = NumOr(c, "amplitude", 0, cc);
        out.frequency = NumOr(c, "frequency", 1, cc);
        out.phase = NumOr(c, "phase", 0, cc);
        if (auto it = c.find("keys"); it != c.end()) {
            // Tested on the presence of the keys and not on their values, since the defaults above
            // have already filled the fields. "base" is not part of the test and may accompany
            // "keys".
            if (c.contains("amplitude") || c.contains("frequency") || c.contains("phase"))
                cc.Fail("a channel is either a wave (amplitude, frequency, phase) or 'keys', not both");
            if (!it->is_array() || it->empty()) cc.Fail("'keys' must be a non-empty list of [time, value]");
            for (size_t k = 0; k < it->size(); ++k) {
                Ctx kc = cc.Index("keys", k);
                const json& key = (*it)[k];
                if (!key.is_array() || key.size() != 2) kc.Fail("a key must be [time, value]");
                AnimKey ak{Num(key[0], kc, "time"), Num(key[1], kc, "value")};
                if (ak.t < 0) kc.Fail("key time must not be negative");
                // Keys must not go back in time, though two may share one. This order also makes
                // the last key the latest, which the duration below uses.
                if (!out.keys.empty() && ak.t < out.keys.back().t) kc.Fail("keys must be in time order");
                out.keys.push_back(ak);
            }
            lastKey = std::max(lastKey, out.keys.back().t);
        }
        a.channels.push_back(std::move(out));
    }
    // Zero means the duration was left out or written as 0; the latest key of any channel then
    // decides. Channels ending at 0.4 and 0.7 give 0.7. A positive duration is kept even when keys
    // run past it.
    if (a.duration == 0) a.duration = lastKey;
    // A looping animation may end up with duration 0, as one made only of waves does. A one-shot
    // may not, so keys that all sit at time 0 are not enough for it.
    if (!a.loop && a.duration <= 0) ctx.Fail("a one-shot animation needs a 'duration' or keys");
    return a;
}

}  // namespace

// Builds the whole sprite in dependent steps: palette before parts, since shapes name its colours;
// all parts before parent links and animations, since both refer to parts by name. The first error
// stops the load, so no partly built sprite is returned.
ShapeArt ParseShapeArt(const json& doc, const std::string& name, const std::string& file) {
    Ctx root{file, ""};
    if (!doc.is_object()) root.Fail("a sprite file must be a JSON object");
    CheckKeys(doc, root, {"version", "size", "pivot", "palette", "parts", "animations"});
    const json& ver = Need(doc, "version", root, "sprite");
    // The number must be written as an integer; 1.0 is read as a floating-point value and refused.
    if (!ver.is_number_integer() || ver.get<int>() != 1) root.Fail("'version' must be 1");
    ShapeArt art;
    art.name = name;
    art.size = VecOr(doc, "size", {1, 1}, root);
    if (art.size.x <= 0 || art.size.y <= 0) root.Fail("'size' must be positive");
    art.pivot = VecOr(doc, "pivot", {0.5f, 0.5f}, root);
    Palette palette;
    if (auto it = doc.find("palette"); it != doc.end()) {
        if (!it->is_object()) root.Fail("'palette' must be an object of named colours");
        Ctx pc = root.Sub("palette");
        for (auto c = it->begin(); c != it->end(); ++c) {
            // Palette entries must be literal colours. One entry cannot refer to another, so their
            // order does not matter.
            if (c->is_string() && c->get<std::string>().starts_with("$"))
                pc.Fail("'" + c.key() + "' must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            palette[c.key()] = ParseColor(*c, pc, c.key());
        }
    }
    // Set only now, and before any part context is made, because Sub copies the pointer. The
    // palette is a local that all these contexts point to, so none of them may outlast this call.
    root.palette = &palette;
    const json& parts = Need(doc, "parts", root, "sprite");
    if (!parts.is_array() || parts.empty()) root.Fail("'parts' must be a non-empty list");
    // Parents are kept as names at first, because a part may name one that appears later in the
    // list.
    std::vector<std::string> parentNames(parts.size());
    for (size_t i = 0; i < parts.size(); ++i) {
        Ctx pc = root.Index("parts", i);
        const json& p = parts[i];
        if (!p.is_object()) pc.Fail("a part must be an object");
        CheckKeys(p, pc, {"name", "pivot", "parent", "order", "shapes"});
        Part part;
        const json& nm = Need(p, "name", pc, "part");
        if (!nm.is_string() || nm.get<std::string>().empty()) pc.Fail("'name' must be a non-empty string");
        part.name = nm.get<std::string>();
        // The part is not in the list yet, so a match here is always an earlier part. Unique names
        // are what make lookups by name unambiguous.
        if (art.FindPart(part.name) >= 0) pc.Fail("duplicate part name '" + part.name + "'");
        part.pivot = VecOr(p, "pivot", {}, pc);
        if (auto it = p.find("order"); it != p.end()) {
            part.order = JsonInt(*it, pc.Sub("order"), -100000, 100000);
        }
        if (auto it = p.find("parent"); it != p.end()) {
            if (!it->is_string()) pc.Fail("'parent' must be a part name");
            parentNames[i] = it->get<std::string>();
        }
        // The key is required but the list may be empty, which gives a part with empty meshes that
        // can still act as a parent.
        const json& shapes = Need(p, "shapes", pc, "part");
        if (!shapes.is_array()) pc.Fail("'shapes' must be a list");
        for (size_t k = 0; k < shapes.size(); ++k) {
            Ctx sc = pc.Index("shapes", k);
            part.shapes.push_back(ParseShape(shapes[k], sc));
            Mesh m = tess::TessellateShape(part.shapes.back());
            if (part.shapes.back().kind == ShapeKind::Polygon &&
                part.shapes.back().fill.kind != FillKind::None && m.indices.empty())
                sc.Fail("polygon cannot be filled (its edges cross or it has no area)");
            part.mesh.Append(m);
            // The shape is tessellated a second time at the coarse density. Both meshes receive
            // the shapes in file order, so later shapes come later in the indices.
            part.coarseMesh.Append(tess::TessellateShape(part.shapes.back(), tess::kCoarseDensity));
        }
        art.parts.push_back(std::move(part));
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        // An absent parent and an empty name both leave the part without one.
        if (parentNames[i].empty()) continue;
        Ctx pc = root.Index("parts", i);
        int pi = art.FindPart(parentNames[i]);
        if (pi < 0) pc.Fail("no parent part named '" + parentNames[i] + "'");
        art.parts[i].parent = pi;
    }
    for (size_t i = 0; i < art.parts.size(); ++i) {  // parent chains must end
        int p = art.parts[i].parent;
        // Without a loop, a chain visits each part at most once, so more steps than parts proves
        // one. If A and B name each other, the count reaches 3 with 2 parts and the load fails.
        // Code that walks up the parents can then rely on reaching the end.
        for (size_t steps = 0; p >= 0; ++steps, p = art.parts[p].parent)
            if (steps > art.parts.size()) root.Index("parts", i).Fail("parent chain loops");
    }
    art.drawOrder.resize(art.parts.size());
    for (size_t i = 0; i < art.parts.size(); ++i) art.drawOrder[i] = static_cast<int>(i);
    // The sort is stable, so parts of equal order keep their file order. Orders 5, 0, 5 give the
    // draw order 1, 0, 2. Only this index list is sorted; the parts stay in place because parents
    // and channels hold their indices.
    std::stable_sort(art.drawOrder.begin(), art.drawOrder.end(),
                     [&](int a, int b) { return art.parts[a].order < art.parts[b].order; });
    if (auto it = doc.find("animations"); it != doc.end()) {
        if (!it->is_object()) root.Fail("'animations' must be an object of named animations");
        // A nlohmann::json object iterates by sorted key, so animations are stored in order of
        // name and not in file order.
        for (auto a = it->begin(); a != it->end(); ++a)
            art.animations.push_back(
                ParseAnimation(art, a.key(), a.value(), root.Sub("animations." + a.key())));
    }
    SealShapeArt(art);
    return art;
}

ShapeArt ParseShapeArtText(const std::string& text, const std::string& name, const std::string& file) {
    return ParseShapeArt(ParseJson(text, file), name, file);
}

}  // namespace ls
