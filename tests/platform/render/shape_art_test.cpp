// Shape-art files: parsing, errors that name the file and entry, tessellation of each shape kind.
#include "platform/render/shape_art.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"

namespace ls {
namespace {

// Sums absolute triangle areas, so winding does not matter and overlapping triangles count twice.
// The tests compare this sum with a shape's exact area: a missing piece lowers it, while a filled
// notch or a doubled triangle raises it.
float MeshArea(const Mesh& m) {
    float a = 0;
    // Writing the bound as i + 2 < size keeps an empty mesh out of the loop; size() - 2 would wrap
    // round, because size_t is unsigned.
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        Vec2 p = m.vertices[m.indices[i]].pos, q = m.vertices[m.indices[i + 1]].pos,
             r = m.vertices[m.indices[i + 2]].pos;
        // Half the cross product of two edges. For (0,0), (2,0), (2,1) that is |2 * 1 - 0 * 2| / 2
        // = 1.
        a += std::fabs((q.x - p.x) * (r.y - p.y) - (q.y - p.y) * (r.x - p.x)) * 0.5f;
    }
    return a;
}

// Wraps a comma-separated list of shape objects into a version 1 sprite with a single part 'a'.
// The list may be empty. The extra text lands after the parts array and inside the outer object,
// so it must begin with its own comma, as in , "palette": {...}.
std::string Sprite(const std::string& shapes, const std::string& extra = "") {
    return R"({"version": 1, "parts": [{"name": "a", "shapes": [)" + shapes + "]}]" + extra + "}";
}

TEST(ShapeArt, HelloSprite) {
    // The smallest useful sprite: one part with one red circle.
    ShapeArt art = ParseShapeArtText(Sprite(R"({"type": "circle", "radius": 0.5, "fill": "#ff0000"})"), "dot",
                                     "sprites/dot.json");
    ASSERT_EQ(art.parts.size(), 1u);
    EXPECT_EQ(art.parts[0].name, "a");
    EXPECT_GT(art.TriangleCount(), 30u);  // round enough to look round
    // The circle is approximated by triangles, so the area only comes near pi * 0.5 * 0.5, about
    // 0.785.
    EXPECT_NEAR(MeshArea(art.parts[0].mesh), kPi * 0.25f, 0.01f);
    // Packs the three channels into one number, so a single comparison covers red, green and blue,
    // and a failure prints one value. Alpha is left out.
    for (const MeshVertex& v : art.parts[0].mesh.vertices) EXPECT_EQ(v.r * 65536 + v.g * 256 + v.b, 0xff0000);
    EXPECT_FALSE(art.parts[0].mesh.translucent);
}

// Each text is rejected, and the message must hold the paired fragment. Some texts break two
// rules, which pins the order of the checks: an unknown key, or a missing or wrong version, is
// reported before the empty 'parts' list. The animation cases use an empty shape list, so that
// alone must not be what gets reported.
TEST(ShapeArt, ErrorsNameFileAndEntry) {
    struct Case {
        std::string text, expect;
    } cases[] = {
        {"{", "sprites/t.json: not valid JSON"},
        {R"({"parts": []})", "sprite needs 'version'"},
        {R"({"version": 2, "parts": []})", "'version' must be 1"},
        {R"({"version": 1, "parts": []})", "'parts' must be a non-empty list"},
        {R"({"version": 1, "parts": [{"shapes": []}]})", "parts[0]: part needs 'name'"},
        {R"({"version": 1, "colour": 1, "parts": []})", "unknown key 'colour'"},
        {Sprite(R"({"type": "star", "fill": "#ffffff"})"), "parts[0].shapes[0]: unknown shape type 'star'"},
        {Sprite(R"({"type": "circle", "fill": "#ffffff"})"), "parts[0].shapes[0]: circle needs 'radius'"},
        {Sprite(R"({"type": "circle", "radius": -1, "fill": "#ffffff"})"), "'radius' must be positive"},
        {Sprite(R"({"type": "circle", "radius": 1, "fill": "red"})"), "'fill' must be a colour"},
        {Sprite(R"({"type": "circle", "radius": 1e9, "fill": "#ffffff"})"),
         "parts[0].shapes[0].radius: expected a number from"},
        {R"({"version": 1, "parts": [{"name": "a", "order": 1.5, "shapes": []}]})",
         "parts[0].order: expected an integer"},
        {Sprite(R"({"type": "circle", "radius": 1})"), "shape has neither fill nor outline"},
        {Sprite(R"({"type": "polygon", "points": [[0,0],[1,0]], "fill": "#ffffff"})"), "at least 3 points"},
        {Sprite(R"({"type": "polygon", "points": [[0,0],[1,1],[1,0],[0,1]], "fill": "#ffffff"})"),
         "polygon cannot be filled"},
        {Sprite(R"({"type": "line", "points": [[0,0],[1,0]], "color": "#ffffff"})"), "line needs 'width'"},
        {Sprite(R"({"type": "rect", "size": [1, "x"], "fill": "#ffffff"})"), "'size' must be [x, y]"},
        {Sprite(
             R"({"type": "ellipse", "radii": [1, 1], "fill": {"type": "linear", "stops": [[0, "#ffffff"]]}})"),
         "parts[0].shapes[0].fill: gradient needs two or more 'stops'"},
        {Sprite(R"({"type": "ellipse", "radii": [1, 1], "fill": {"type": "conic", "stops": []}})"),
         "gradient 'type' must be"},
        {Sprite(
             R"({"type": "circle", "radius": 1, "fill": {"type": "radial", "stops": [[0.5, "#ffffff"], [0.2, "#000000"]]}})"),
         "fill.stops[1]: stops must be in increasing order"},
        {Sprite(R"({"type": "circle", "radius": 1, "fill": "#ffffff", "outline": {"color": "#000000"}})"),
         "shapes[0].outline: outline needs 'width'"},
        {R"({"version": 1, "parts": [{"name": "a", "shapes": []}, {"name": "a", "shapes": []}]})",
         "parts[1]: duplicate part name 'a'"},
        {R"({"version": 1, "parts": [{"name": "a", "parent": "zz", "shapes": []}]})",
         "no parent part named 'zz'"},
        {R"({"version": 1, "parts": [{"name": "a", "parent": "b", "shapes": []}, {"name": "b", "parent": "a", "shapes": []}]})",
         "parent chain loops"},
        {Sprite("", R"(, "animations": {"walk": {"channels": [{"part": "leg", "property": "rotate"}]}})"),
         "animations.walk.channels[0]: no part named 'leg'"},
        {Sprite("", R"(, "animations": {"walk": {"channels": [{"part": "a", "property": "spin"}]}})"),
         "unknown property 'spin'"},
        {Sprite("", R"(, "animations": {"hit": {"loop": false, "channels": []}})"),
         "animations.hit: a one-shot animation needs a 'duration' or keys"},
        {Sprite(
             "",
             R"(, "animations": {"hit": {"channels": [{"part": "a", "property": "rotate", "keys": [[1, 0], [0.5, 1]]}]}})"),
         "channels[0].keys[1]: keys must be in time order"},
        {Sprite(
             "",
             R"(, "animations": {"hit": {"channels": [{"part": "a", "property": "rotate", "amplitude": 1, "keys": [[0, 0]]}]}})"),
         "either a wave"},
        {Sprite(R"({"type": "circle", "radius": 1, "fill": "$skin"})", R"(, "palette": {"hair": "#000000"})"),
         "parts[0].shapes[0].fill: '$skin' is not a colour of the palette"},
        {Sprite(R"({"type": "circle", "radius": 1, "fill": "#ffffff"})", R"(, "palette": {"hair": "brown"})"),
         "palette: 'hair' must be a colour"},
        {Sprite(R"({"type": "circle", "radius": 1, "fill": "#ffffff"})", R"(, "palette": {"hair": "$hair"})"),
         "palette: 'hair' must be a colour"},
    };
    for (const Case& c : cases) {
        try {
            ParseShapeArtText(c.text, "t", "sprites/t.json");
            // Reached only when the parser returned without throwing. ADD_FAILURE does not leave
            // the test, so the remaining cases still run.
            ADD_FAILURE() << "accepted: " << c.text;
        } catch (const ContentError& e) {
            std::string msg = e.what();
            // rfind with start position 0 can match only at the very beginning, which makes this a
            // starts-with test: every message must open with the path given to the parser.
            EXPECT_EQ(msg.rfind("sprites/t.json: ", 0), 0u) << msg;
            EXPECT_NE(msg.find(c.expect), std::string::npos) << "got: " << msg << "\nwanted: " << c.expect;
        }
    }
}

// Checks each kind of shape by its covered area, not by its triangles, so the tessellator may
// change its segment counts or triangle order without breaking this test.
TEST(ShapeArt, TessellatesEachKind) {
    struct Case {
        std::string shape;
        // Exact area from geometry. The rounded rectangle loses (4 - pi) * 0.25 * 0.25, about
        // 0.054, at its corners, more than the tolerance of about 0.019, so square corners would
        // fail. The bent line is 4 long and 0.2 wide, giving 0.8; an extra 0.1 by 0.1 square at
        // the bend would exceed its tolerance of 0.008.
        float area;
    } cases[] = {
        {R"({"type": "polygon", "points": [[0,0],[2,0],[2,1],[0,1]], "fill": "#808080"})", 2.0f},
        // Concave L shape, clockwise: ear clipping must not fill the notch.
        {R"({"type": "polygon", "points": [[0,0],[0,2],[1,2],[1,1],[2,1],[2,0]], "fill": "#808080"})", 3.0f},
        {R"({"type": "circle", "center": [1, 1], "radius": 1, "fill": "#808080"})", kPi},
        {R"({"type": "ellipse", "radii": [2, 0.5], "fill": "#808080"})", kPi},
        {R"({"type": "rect", "size": [2, 1], "corner": 0.25, "fill": "#808080"})",
         2.0f - (4 - kPi) * 0.0625f},
        {R"({"type": "rect", "size": [2, 1], "fill": "#808080"})", 2.0f},
        {R"({"type": "line", "points": [[0,0],[3,0]], "width": 0.5, "color": "#808080"})", 1.5f},
        {R"({"type": "line", "points": [[0,0],[2,0],[2,2]], "width": 0.2, "color": "#808080"})", 0.8f},
    };
    for (const Case& c : cases) {
        ShapeArt art = ParseShapeArtText(Sprite(c.shape), "t", "t.json");
        // The tolerance is one percent of the expected area, so large and small shapes are held to
        // the same relative accuracy.
        EXPECT_NEAR(MeshArea(art.parts[0].mesh), c.area, c.area * 0.01f) << c.shape;
    }
    // Round caps add a half disc at each end.
    ShapeArt capped = ParseShapeArtText(
        Sprite(
            R"({"type": "line", "points": [[0,0],[3,0]], "width": 0.5, "caps": "round", "color": "#ffffff"})"),
        "t", "t.json");
    // The caps have radius 0.25, half the width, and together make one full disc: 1.5 + 0.196,
    // about 1.696.
    EXPECT_NEAR(MeshArea(capped.parts[0].mesh), 1.5f + kPi * 0.0625f, 0.01f);
    // An outline is a ring of its width around the edge, drawn after the fill.
    ShapeArt outlined = ParseShapeArtText(
        Sprite(
            R"({"type": "rect", "size": [2, 2], "fill": "#ffffff", "outline": {"color": "#000000", "width": 0.2}})"),
        "t", "t.json");
    const Mesh& m = outlined.parts[0].mesh;
    // The ring has to straddle the edge: 2.2 squared minus 1.8 squared is 4.84 - 3.24 = 1.6. A
    // ring wholly outside would add 1.76 and one wholly inside 1.44, both beyond the tolerance.
    // The fill under the ring counts as well, since the areas are summed.
    EXPECT_NEAR(MeshArea(m), 4.0f + 8 * 0.2f, 0.05f);  // fill plus a ring of 2 x 2 perimeter x width
    // The last vertex is black, so the outline was appended after the white fill.
    EXPECT_EQ(m.vertices.back().r, 0);
}

TEST(ShapeArt, GradientsBecomeVertexColours) {
    // Three stops across a rectangle: the mesh is cut at the middle stop, so the middle colour
    // appears exactly and nothing outside the stop colours.
    ShapeArt art = ParseShapeArtText(
        Sprite(R"({"type": "rect", "size": [2, 1], "fill": {"type": "linear", "from": [-1, 0], "to": [1, 0],
            "stops": [[0, "#ff0000"], [0.5, "#00ff00"], [1, "#0000ff80"]]}})"),
        "t", "t.json");
    const Mesh& m = art.parts[0].mesh;
    // One stop with alpha below 255 is enough to mark the whole mesh translucent; here only the
    // last stop, with alpha 0x80, has it.
    EXPECT_TRUE(m.translucent);
    // The colour checks in the loop are conditional and would pass if no vertex lay at the middle.
    // This flag demands at least one pure green vertex at x = 0, which exists only if the mesh was
    // cut there; blending corner colours alone would go from red to blue.
    bool sawGreen = false;
    for (const MeshVertex& v : m.vertices) {
        // Positions are floats, so the edges and the middle are matched within a small distance
        // instead of exactly.
        if (std::fabs(v.pos.x + 1) < 1e-4f) {
            EXPECT_EQ(v.r, 255);
        }
        if (std::fabs(v.pos.x) < 1e-4f) sawGreen = sawGreen || (v.g == 255 && v.r == 0 && v.b == 0);
        if (std::fabs(v.pos.x - 1) < 1e-4f) {
            EXPECT_EQ(v.b, 255);
            EXPECT_EQ(v.a, 128);
        }
    }
    EXPECT_TRUE(sawGreen);
    // Cutting at the stop must neither lose nor duplicate area: the rectangle is still 2 by 1.
    EXPECT_NEAR(MeshArea(m), 2.0f, 1e-3f);

    // Radial: white centre, black rim; default centre and radius come from the shape.
    ShapeArt rad = ParseShapeArtText(Sprite(R"({"type": "circle", "center": [3, 0], "radius": 1,
            "fill": {"type": "radial", "stops": [[0, "#ffffff"], [1, "#000000"]]}})"),
                                     "t", "t.json");
    for (const MeshVertex& v : rad.parts[0].mesh.vertices) {
        // Distance from the circle's own centre, not from the origin. With radius 1 it is also the
        // position along the gradient: a vertex at d = 0.25 should have brightness 0.75.
        float d = (v.pos - Vec2{3, 0}).Length();
        EXPECT_NEAR(v.r / 255.0f, 1 - d, 0.01f);
    }
}

TEST(ShapeArt, SampleSpritesLoad) {
    SpriteLibrary& lib = SpriteLibrary::Instance();
    // The library is a single shared instance, so its directory carries over between tests. Each
    // test that uses it sets the directory first.
    lib.SetDirectory(std::string(LS_SOURCE_ASSET_DIR) + "/sprites");
    for (const char* name : {"box", "crate", "lamp", "figure"}) {
        const ShapeArt& art = lib.Get(name);
        // A missing file gives a placeholder instead of an error, so a successful Get alone does
        // not prove that the sprite was found.
        EXPECT_FALSE(art.placeholder) << name;
        EXPECT_GT(art.TriangleCount(), 0u) << name;
    }
    const ShapeArt& fig = lib.Get("figure");
    for (const char* anim : {"idle", "walk", "climb", "attack", "death"})
        EXPECT_TRUE(HasAnimation(fig, anim));
    // Compares addresses, not contents: the second Get must hand back the same object.
    EXPECT_EQ(&lib.Get("figure"), &fig);  // cached
}

// The two failures are handled differently: a missing sprite yields a placeholder and one log
// line, while a file that exists but does not parse throws ContentError.
TEST(ShapeArt, MissingSpriteWarnsOnceAndBadFileThrows) {
    namespace fs = std::filesystem;
    // The process id keeps test processes running at the same time from sharing a directory.
    fs::path dir = fs::temp_directory_path() / ("ls_render_sprites_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    // The unnamed stream is destroyed at the end of the statement, which flushes and closes the
    // file before the library reads it.
    std::ofstream(dir / "broken.json")
        << R"({"version": 1, "parts": [{"name": "a", "shapes": [{"type": "circle"}]}]})";
    SpriteLibrary& lib = SpriteLibrary::Instance();
    lib.SetDirectory(dir.string());
    std::vector<std::string> lines;
    // The sink captures lines by reference, so the old sink must be put back before lines goes out
    // of scope.
    LogSink old = SetLogSink(
        [&](LogLevel, const std::string& tag, const std::string& m) { lines.push_back(tag + ": " + m); });
    EXPECT_TRUE(lib.Get("ghost_sprite_1").placeholder);
    // The second Get after Clear must not log again, so the memory of which names were warned
    // about has to outlast Clear.
    lib.Clear();
    lib.Get("ghost_sprite_1");
    // Restored ahead of the ASSERT below, which returns from the test on failure and would
    // otherwise leave the sink pointing at a dead vector.
    SetLogSink(old);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0], "RENDER: missing sprite 'ghost_sprite_1'");
    const ShapeArt& ph = lib.Get("ghost_sprite_1");
    EXPECT_TRUE(ph.placeholder);
    // The placeholder is magenta: full red and blue, no green.
    EXPECT_EQ(ph.parts[0].mesh.vertices[0].r, 255);
    EXPECT_EQ(ph.parts[0].mesh.vertices[0].g, 0);
    EXPECT_EQ(ph.parts[0].mesh.vertices[0].b, 255);
    try {
        lib.Get("broken");
        ADD_FAILURE() << "bad file accepted";
    } catch (const ContentError& e) {
        // Compares the whole message. The path in it is sprites/ plus the name, not the temporary
        // directory that the file was read from.
        EXPECT_STREQ(e.what(), "sprites/broken.json: parts[0].shapes[0]: circle needs 'radius'");
    }
    // Points the shared library back at the sample sprites before the temporary directory is
    // deleted.
    lib.SetDirectory(std::string(LS_SOURCE_ASSET_DIR) + "/sprites");
    fs::remove_all(dir);
}

// A variant names a base with 'extends' and replaces some of its palette colours. The files form a
// chain, pale to blue to base, plus four that must be rejected.
TEST(ShapeArt, VariantsRecolourTheirBaseThroughItsPalette) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / ("ls_render_variants_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    auto write = [&](const std::string& name, const std::string& text) {
        std::ofstream(dir / (name + ".json")) << text;
    };
    // The circle and the rectangle use different palette names, so a change to one colour can be
    // told apart from a change to the other.
    write("base", Sprite(R"({"type": "circle", "radius": 1, "fill": "$skin"},
                            {"type": "rect", "center": [3, 0], "size": [1, 1], "fill": "$hair"})",
                         R"(, "palette": {"skin": "#ff0000", "hair": "#00ff00"})"));
    // Overrides 'skin' only. The '_comment' key must be accepted, although other unknown keys in a
    // variant are errors.
    write("blue", R"({"version": 1, "_comment": "c", "extends": "base", "palette": {"skin": "#0000ff"}})");
    write("pale", R"({"version": 1, "extends": "blue", "palette": {"hair": "#ffffff"}})");
    write("bad_key", R"({"version": 1, "extends": "base", "parts": []})");
    write("bad_colour", R"({"version": 1, "extends": "base", "palette": {"eyes": "#000000"}})");
    write("no_base", R"({"version": 1, "extends": "nothere"})");
    // These two extend each other, so following the bases would not end without a limit on depth.
    write("loop_a", R"({"version": 1, "extends": "loop_b"})");
    write("loop_b", R"({"version": 1, "extends": "loop_a"})");
    SpriteLibrary& lib = SpriteLibrary::Instance();
    lib.SetDirectory(dir.string());
    // The colour of the first and the last vertex: one from each shape.
    auto colours = [&](const std::string& name) {
        // Relies on shapes being added to the mesh in file order: the front vertex belongs to the
        // circle (skin), the back one to the rectangle (hair).
        const Mesh& m = lib.Get(name).parts[0].mesh;
        auto rgb = [](const MeshVertex& v) { return v.r * 65536 + v.g * 256 + v.b; };
        return std::pair{rgb(m.vertices.front()), rgb(m.vertices.back())};
    };
    EXPECT_EQ(colours("base"), std::pair(0xff0000, 0x00ff00));
    EXPECT_EQ(colours("blue"), std::pair(0x0000ff, 0x00ff00));
    // Colours pass through two levels: the blue skin comes from 'blue', and the white hair is its
    // own override of the green in 'base'.
    EXPECT_EQ(colours("pale"), std::pair(0x0000ff, 0xffffff));
    // Only the colours differ; the geometry is that of the base.
    EXPECT_EQ(lib.Get("blue").TriangleCount(), lib.Get("base").TriangleCount());
    struct Case {
        const char* name;
        const char* expect;
    } cases[] = {
        {"bad_key",
         "sprites/bad_key.json: unknown key 'parts' (a variant holds 'extends' and 'palette' only)"},
        {"bad_colour", "sprites/bad_colour.json: palette: 'base' has no colour 'eyes'"},
        {"no_base", "sprites/no_base.json: 'extends': no sprite 'nothere'"},
        {"loop_a", "'extends' chain is too deep (a loop?)"},
    };
    // A missing base is an error here, unlike a missing sprite asked for directly, which gives a
    // placeholder.
    for (const Case& c : cases) {
        try {
            lib.Get(c.name);
            ADD_FAILURE() << "accepted: " << c.name;
        } catch (const ContentError& e) {
            EXPECT_NE(std::string(e.what()).find(c.expect), std::string::npos) << e.what();
        }
    }
    lib.SetDirectory(std::string(LS_SOURCE_ASSET_DIR) + "/sprites");
    fs::remove_all(dir);
}

TEST(ShapeArt, TriangulationRejectsSelfIntersection) {
    // The first edge, (0,0) to (1,1), crosses the third, (1,0) to (0,1), at (0.5, 0.5). An empty
    // result is how the triangulator reports that it cannot fill an outline.
    EXPECT_TRUE(tess::TriangulatePolygon({{0, 0}, {1, 1}, {1, 0}, {0, 1}}).empty());
    // A star (concave, ten corners) triangulates into n - 2 triangles.
    std::vector<Vec2> star;
    for (int i = 0; i < 10; ++i) {
        // Corners alternate between radius 1 and 0.4 in steps of 36 degrees, which makes every
        // second corner concave.
        float r = i % 2 ? 0.4f : 1.0f, a = i * kPi / 5;
        star.push_back({r * std::cos(a), r * std::sin(a)});
    }
    // Ten corners give 8 triangles of three indices each, 24 in all.
    EXPECT_EQ(tess::TriangulatePolygon(star).size(), 8u * 3);
}

}  // namespace
}  // namespace ls

namespace ls {
namespace {

TEST(ShapeArt, CoarseMeshForSmallSprites) {
    // Sprites drawn small use fewer segments; the covered area barely changes.
    ShapeArt art = ParseShapeArtText(
        R"({"version": 1, "parts": [{"name": "a", "shapes": [
            {"type": "circle", "radius": 0.5, "fill": "#ffffff", "outline": {"color": "#000000", "width": 0.05}},
            {"type": "rect", "center": [2, 0], "size": [1, 1], "corner": 0.2, "fill": "#ffffff"},
            {"type": "line", "points": [[0, 0], [1, 1]], "width": 0.2, "caps": "round", "color": "#ffffff"}]}]})",
        "t", "t.json");
    const Part& p = art.parts[0];
    // Requires fewer than two thirds of the full triangle count, written with products to avoid
    // integer division. With 90 triangles in the full mesh, the coarse one may have at most 59.
    EXPECT_LT(p.coarseMesh.TriangleCount() * 3, p.mesh.TriangleCount() * 2);
    // An empty coarse mesh would also pass the comparison above.
    EXPECT_GT(p.coarseMesh.TriangleCount(), 0u);
    // The same sum as MeshArea, so overlaps such as outline over fill count twice in both meshes
    // and the comparison stays fair.
    auto area = [](const Mesh& m) {
        float a = 0;
        for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
            Vec2 p0 = m.vertices[m.indices[i]].pos, q = m.vertices[m.indices[i + 1]].pos,
                 r = m.vertices[m.indices[i + 2]].pos;
            a += std::fabs((q.x - p0.x) * (r.y - p0.y) - (q.y - p0.y) * (r.x - p0.x)) * 0.5f;
        }
        return a;
    };
    // Fewer segments cut more off the curves; three percent of the full area is the most that may
    // change.
    EXPECT_NEAR(area(p.coarseMesh), area(p.mesh), area(p.mesh) * 0.03f);
}

}  // namespace
}  // namespace ls
