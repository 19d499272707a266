#pragma once
// Shape art: vector sprites read from assets/sprites/<name>.json (format in assets/sprites/README.md).
// Shapes are tessellated once, at load, into triangle meshes with per-vertex colours, so drawing a
// sprite is one geometry submission and gradients cost nothing extra.
#include <cstdint>
#include <map>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <set>
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/render/pose.h"

namespace ls {

enum class ShapeKind { Polygon, Circle, Ellipse, RoundedRect, Line };
enum class FillKind { None, Solid, Linear, Radial };

/// A gradient stop: colour at position t (0..1 along the gradient).
struct GradientStop {
    float t = 0;
    Color color;
};

/// How a shape is filled. Gradient geometry is in sprite units; when a file leaves it out, a
/// linear gradient runs from the bottom to the top of the shape and a radial one from the shape's
/// centre to its farthest edge.
struct Fill {
    FillKind kind = FillKind::None;
    Color color;                      ///< Solid
    Vec2 from, to;                    ///< Linear: t = 0 at `from`, 1 at `to`
    Vec2 center;                      ///< Radial centre
    float radius = 0;                 ///< Radial: t = 1 at this distance
    std::vector<GradientStop> stops;  ///< two or more, sorted by t
};

/// One shape as read from the file (kept for tools and tests; drawing uses Part::mesh).
struct Shape {
    ShapeKind kind = ShapeKind::Polygon;
    std::vector<Vec2> points;  ///< Polygon corners, Line points
    Vec2 center;               ///< Circle, Ellipse, RoundedRect
    Vec2 radii;                ///< Circle (r, r), Ellipse (rx, ry)
    Vec2 size;                 ///< RoundedRect width and height
    float cornerRadius = 0;    ///< RoundedRect
    float width = 0;           ///< Line stroke width
    bool closed = false;       ///< Line: joins the last point to the first
    bool roundCaps = false;    ///< Line: round ends
    Fill fill;                 ///< for a Line, the stroke's colour
    bool hasOutline = false;
    Color outlineColor;
    float outlineWidth = 0;
};

/// A tessellated vertex: position in sprite units, colour as 8-bit RGBA.
struct MeshVertex {
    Vec2 pos;
    uint8_t r = 255, g = 255, b = 255, a = 255;
};

/// Triangle list; indices point into vertices, three per triangle.
struct Mesh {
    /// A run of indices that is wholly opaque or not. Opaque runs are drawn without blending,
    /// which the software renderer does several times faster.
    struct Span {
        int indexStart = 0, indexCount = 0;
        bool translucent = false;
    };
    std::vector<MeshVertex> vertices;
    std::vector<int> indices;
    bool translucent = false;  ///< some vertex has alpha below 255
    std::vector<Span> spans;   ///< filled by Append; empty means one span of `translucent`
    /// Number of triangles (indices / 3).
    size_t TriangleCount() const { return indices.size() / 3; }
    /// Adds another mesh's triangles after this one's (drawn over them).
    void Append(const Mesh& other);
};

/// A named piece of a sprite that animations move as one (a leg, an arm, the lid of a crate).
struct Part {
    std::string name;
    Vec2 pivot;       ///< the point it rotates and scales about, sprite units
    int parent = -1;  ///< index into ShapeArt::parts; it moves with its parent
    int order = 0;    ///< draw order: lower first (behind)
    std::vector<Shape> shapes;
    Mesh mesh;         ///< all shapes, in file order, outlines over fills
    Mesh coarseMesh;   ///< the same with fewer segments, for sprites drawn small
    Vec2 centre;       ///< middle of the meshes' bounds, sprite units
    float radius = 0;  ///< farthest mesh vertex from the centre
};

/// A loaded sprite. Sprite units are world units; the origin is the sprite's pivot (the point
/// placed at the object's position), y up.
struct ShapeArt {
    std::string name;
    Vec2 size{1, 1};     ///< extent of the art box, world units
    Vec2 pivot{.5, .5};  ///< where the origin lies in the box, 0..1 from bottom-left
    std::vector<Part> parts;
    std::vector<int> drawOrder;  ///< part indices sorted by (order, file position)
    std::vector<Animation> animations;
    bool placeholder = false;  ///< the magenta square drawn for a missing sprite
    /// A number no other parsed sprite shares (copies share it): the renderer keeps its parts'
    /// pictures under it. Zero for art put together by hand, which is always drawn as triangles.
    uint64_t id = 0;
    /// Farthest distance of any mesh vertex from the origin, sprite units.
    float reach = 0;

    /// The art box in sprite units (min corner and size).
    Rect Box() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
    /// Index of the part with that name, or -1.
    int FindPart(const std::string& partName) const;
    /// The animation of that name, or null.
    const Animation* FindAnimation(const std::string& animName) const;
    /// Triangles of all parts' fine meshes.
    size_t TriangleCount() const;
};

/// Parses a sprite from JSON. `file` names the source in errors. Throws ContentError naming the
/// file and the entry ("sprites/box.json: parts[0].shapes[2]: circle needs 'radius'").
ShapeArt ParseShapeArt(const nlohmann::json& doc, const std::string& name, const std::string& file);
/// Parses sprite text (JSON syntax errors become ContentError too).
ShapeArt ParseShapeArtText(const std::string& text, const std::string& name, const std::string& file);

/// The magenta placeholder square of a missing sprite (1 x 1 world units, centred).
ShapeArt MakePlaceholderArt(const std::string& name);

/// Gives finished art its id and reach (the parser and the placeholder call it).
void SealShapeArt(ShapeArt& art);

/// Loads sprites by name from a folder and keeps them for the life of the program.
class SpriteLibrary {
  public:
    /// The library reading `<assets>/sprites`, where assets is the folder given to
    /// SetDirectory (the source tree's assets by default). Game thread only.
    static SpriteLibrary& Instance();

    /// Points the library at a sprite folder and forgets what was loaded.
    void SetDirectory(const std::string& dir);
    /// The folder sprites are read from.
    const std::string& Directory() const { return dir_; }

    /// The sprite `name` from `<dir>/<name>.json`, loaded on first use; a variant file
    /// ({"extends": base, "palette": {...}}) is its base with those palette colours. A missing file logs
    /// "RENDER: missing sprite 'name'" once and yields the placeholder; a bad file throws
    /// ContentError. The reference stays valid until SetDirectory or Clear.
    const ShapeArt& Get(const std::string& name);

    /// Whether `<dir>/<name>.json` exists (or the sprite is loaded), without reading it. A name
    /// once found is not looked for again until SetDirectory or Clear (a scene names the same
    /// sprites hundreds of times); one not found is looked for each time.
    bool Exists(const std::string& name) const;

    /// Forgets every loaded sprite.
    void Clear() {
        cache_.clear();
        found_.clear();
    }

  private:
    SpriteLibrary();
    std::string dir_;
    std::map<std::string, std::unique_ptr<ShapeArt>> cache_;
    mutable std::set<std::string> found_;
};

namespace tess {
// Tessellation helpers, public for tests and for the renderer's own shapes (lights, rounded UI).

/// Triangulates a simple polygon (either winding, concave allowed) by ear clipping.
/// Returns triangle indices into `points`; empty when the polygon is degenerate.
std::vector<int> TriangulatePolygon(const std::vector<Vec2>& points);

/// Pixels per unit a sprite's fine mesh is made for (twice the usual zoom of 108), and the coarse
/// mesh used for sprites drawn at a quarter of that or less.
constexpr float kFineDensity = 216, kCoarseDensity = 54;

/// Points around an ellipse, counter-clockwise, with as many segments as keep the chord error
/// under half a pixel when drawn at `pixelsPerUnit`.
std::vector<Vec2> EllipseOutline(Vec2 center, Vec2 radii, float pixelsPerUnit = kFineDensity);

/// Points around a rounded rectangle centred at `center`, counter-clockwise (same error rule).
std::vector<Vec2> RoundedRectOutline(Vec2 center, Vec2 size, float cornerRadius,
                                     float pixelsPerUnit = kFineDensity);

/// A stroke of `width` along `points` (mitred joins), coloured `color`.
Mesh Stroke(const std::vector<Vec2>& points, float width, bool closed, bool roundCaps, Color color,
            float pixelsPerUnit = kFineDensity);

/// Tessellates one shape (fill, then outline) into a mesh for drawing at `pixelsPerUnit`.
Mesh TessellateShape(const Shape& shape, float pixelsPerUnit = kFineDensity);

/// Colour of a gradient fill at a point.
Color EvalFill(const Fill& fill, Vec2 p);

}  // namespace tess
}  // namespace ls
