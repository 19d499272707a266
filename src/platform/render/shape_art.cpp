/*
 * Turns JSON sprite descriptions into triangle meshes, one set per named part, together with draw
 * order and animations. SpriteLibrary::Get reads a file, ResolveVariant merges a recoloured
 * variant into its base document, and ParseShapeArt checks the result and builds the art. Each
 * shape goes through tess::TessellateShape twice, once at normal and once at coarse density, so
 * drawing needs no further geometry work. The palette is read before the parts, and the parts
 * before the animations, because the later sections refer to the earlier ones by name. Bad content
 * throws ContentError with a path to the entry, while an absent file yields a cached placeholder.
 */
#include "platform/render/shape_art.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <set>
#include <sstream>

#include "platform/core/log.h"

namespace ls {

using json = nlohmann::json;

// ---------------------------------------------------------------------------------------------
// Mesh and lookups

void Mesh::Append(const Mesh& other) {
    // Both offsets have to be taken before anything is inserted: vertex numbers of the other mesh
    // shift by base, its span starts by ibase.
    int base = static_cast<int>(vertices.size());
    int ibase = static_cast<int>(indices.size());
    // A mesh without spans counts as one run of its own translucent flag. That run is written out
    // before others follow it, or the indices already here would be covered by no span.
    if (spans.empty() && !indices.empty()) spans.push_back({0, ibase, translucent});
    std::vector<Span> add = other.spans;
    if (add.empty() && !other.indices.empty())
        add.push_back({0, static_cast<int>(other.indices.size()), other.translucent});
    for (Span sp : add) {
        // A span that continues the last one with the same blending is merged into it. With one
        // opaque span {0, 6} here, an opaque {0, 3} from the other mesh becomes start 6 and the
        // span grows to {0, 9}; a translucent one stays separate as {6, 3}. Triangle order never
        // changes.
        sp.indexStart += ibase;
        if (!spans.empty() && spans.back().translucent == sp.translucent &&
            spans.back().indexStart + spans.back().indexCount == sp.indexStart)
            spans.back().indexCount += sp.indexCount;
        else
            spans.push_back(sp);
    }
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    indices.reserve(indices.size() + other.indices.size());
    // With 4 vertices already here, the other mesh's triangle 0, 1, 2 becomes 4, 5, 6.
    for (int i : other.indices) indices.push_back(base + i);
    translucent = translucent || other.translucent;
}

// Returns the first match or -1. The parser uses it to refuse duplicate names and to turn parent
// and animation references into indices.
int ShapeArt::FindPart(const std::string& partName) const {
    for (size_t i = 0; i < parts.size(); ++i)
        if (parts[i].name == partName) return static_cast<int>(i);
    return -1;
}

// The pointer leads into the animations vector, so it holds only while that vector is not changed;
// null means there is no such name.
const Animation* ShapeArt::FindAnimation(const std::string& animName) const {
    for (const Animation& a : animations)
        if (a.name == animName) return &a;
    return nullptr;
}

// Counts the full-density meshes only; the coarse ones are left out.
size_t ShapeArt::TriangleCount() const {
    size_t n = 0;
    for (const Part& p : parts) n += p.mesh.TriangleCount();
    return n;
}

// ---------------------------------------------------------------------------------------------
// Tessellation

namespace tess {
namespace {

// Positive when b lies counter-clockwise of a, with x to the right and y up. The corner, area and
// crossing tests below all rest on this sign.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Shoelace sum, positive for a counter-clockwise outline. The unit square (0,0), (1,0), (1,1),
// (0,1) sums to 2 and gives 1; walked the other way it gives -1. TriangulatePolygon needs only the
// sign.
float SignedArea(const std::vector<Vec2>& pts) {
    float a = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) a += Cross(pts[i], pts[(i + 1) % n]);
    return a * 0.5f;
}

bool PointInTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    // Counter-clockwise triangle; points on an edge count as inside so ears never swallow them.
    const float eps = -1e-7f;
    return Cross(b - a, p - a) >= eps && Cross(c - b, p - b) >= eps && Cross(a - c, p - c) >= eps;
}

// Adding 0.5 rounds to the nearest byte instead of cutting off: 0.5 becomes 128, and values
// outside 0..1 are clamped first.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}

MeshVertex MakeVertex(Vec2 p, Color c) {
    return {p, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// Expects the stops sorted by position, which ParseFill enforces. Before the first and after the
// last stop the end colours hold, and an empty list gives white.
Color SampleStops(const std::vector<GradientStop>& stops, float t) {
    if (stops.empty()) return Color::White();
    if (t <= stops.front().t) return stops.front().color;
    if (t >= stops.back().t) return stops.back().color;
    for (size_t i = 1; i < stops.size(); ++i) {
        // The first stop at or beyond t ends the interval. For stops at 0.2 and 0.6, t = 0.3 gives
        // u = 0.25. Two stops at the same position make a hard edge: the first one's colour holds
        // up to and including it, the second one's starts just after. The span test keeps nearly
        // equal positions from dividing by a tiny number.
        if (t <= stops[i].t) {
            float span = stops[i].t - stops[i - 1].t;
            float u = span > 1e-6f ? (t - stops[i - 1].t) / span : 1.0f;
            return Lerp(stops[i - 1].color, stops[i].color, u);
        }
    }
    return stops.back().color;
}

// Positions-only triangle soup used while shaping a fill, before colours are assigned.
struct Soup {
    // Points are only ever appended while a fill is shaped, so indices already handed out stay
    // valid; idx holds three entries per triangle.
    std::vector<Vec2> pts;
    std::vector<int> idx;
};

// Cuts every triangle that straddles f(p) = level, so a colour that is linear in f between
// levels interpolates exactly across each piece.
void SplitAtLevel(Soup& s, const std::function<float(Vec2)>& f, float level) {
    std::vector<int> out;
    out.reserve(s.idx.size());
    // Finds the point on edge i-j where f meets the level and returns its index. With distances -1
    // and 3, u is -1 / -4 = 0.25, a quarter of the way from i. It is called only for ends on
    // opposite sides, so the divisor cannot be zero, and the point is exact only for a linear f.
    auto cut = [&](int i, int j) {
        float fi = f(s.pts[i]) - level, fj = f(s.pts[j]) - level;
        float u = fi / (fi - fj);
        s.pts.push_back(s.pts[i] + (s.pts[j] - s.pts[i]) * u);
        return static_cast<int>(s.pts.size()) - 1;
    };
    for (size_t t = 0; t + 2 < s.idx.size(); t += 3) {
        int v[3] = {s.idx[t], s.idx[t + 1], s.idx[t + 2]};
        int sg[3];
        bool pos = false, neg = false;
        int zero = -1;
        for (int k = 0; k < 3; ++k) {
            float d = f(s.pts[v[k]]) - level;
            // Corners within 1e-6 of the level count as lying on it. This keeps a cut from being
            // made right beside an existing corner, which would leave sliver triangles.
            sg[k] = d > 1e-6f ? 1 : (d < -1e-6f ? -1 : 0);
            pos = pos || sg[k] > 0;
            neg = neg || sg[k] < 0;
            if (sg[k] == 0) zero = k;
        }
        // Only a triangle with corners strictly on both sides is cut. One that merely touches the
        // level passes unchanged, so splitting again at the same level adds nothing.
        if (!pos || !neg) {
            out.insert(out.end(), v, v + 3);
            continue;
        }
        if (zero >= 0) {  // the line passes through a corner: two triangles
            int a = v[zero], b = v[(zero + 1) % 3], c = v[(zero + 2) % 3];
            int p = cut(b, c);
            out.insert(out.end(), {a, b, p, a, p, c});
            continue;
        }
        // No corner lies on the level here, so one stands alone against the other two: signs 1,
        // -1, -1 give corner 0. Cutting its two edges leaves a small triangle at that corner and a
        // four-sided rest made of two triangles, all with the winding of the original.
        int lone = 0;
        for (int k = 0; k < 3; ++k)
            if (sg[k] != sg[(k + 1) % 3] && sg[k] != sg[(k + 2) % 3]) lone = k;
        int a = v[lone], b = v[(lone + 1) % 3], c = v[(lone + 2) % 3];
        int pab = cut(a, b), pac = cut(a, c);
        out.insert(out.end(), {a, pab, pac, pab, b, c, pab, c, pac});
    }
    s.idx = std::move(out);
}

// Splits long edges so a non-linear colour (radial gradient) is sampled finely enough.
void Subdivide(Soup& s, float maxLen, size_t maxTriangles) {
    // Each pass halves at most one edge per triangle, so the count at most doubles per pass and
    // six passes give up to 64 times the triangles. A pass that splits nothing ends the loop
    // early.
    for (int pass = 0; pass < 6; ++pass) {
        bool changed = false;
        std::vector<int> out;
        for (size_t t = 0; t + 2 < s.idx.size(); t += 3) {
            int v[3] = {s.idx[t], s.idx[t + 1], s.idx[t + 2]};
            int longest = -1;
            // Starting from the allowed length squared means longest stays -1 unless some edge is
            // really too long, and no square root is needed.
            float best = maxLen * maxLen;
            for (int k = 0; k < 3; ++k) {
                float l = (s.pts[v[(k + 1) % 3]] - s.pts[v[k]]).SqrLength();
                if (l > best) best = l, longest = k;
            }
            // The limit compares this pass's input plus its output so far. Once it is exceeded,
            // the remaining triangles are copied unsplit rather than dropped, so the fill keeps
            // its full area and only its colour gets coarser.
            if (longest < 0 || s.idx.size() / 3 + out.size() / 3 > maxTriangles) {
                out.insert(out.end(), v, v + 3);
                continue;
            }
            int a = v[longest], b = v[(longest + 1) % 3], c = v[(longest + 2) % 3];
            s.pts.push_back((s.pts[a] + s.pts[b]) * 0.5f);
            int m = static_cast<int>(s.pts.size()) - 1;
            out.insert(out.end(), {a, m, c, m, b, c});
            changed = true;
        }
        s.idx = std::move(out);
        if (!changed) break;
    }
}

// Colours every point by its own position and leaves the blending between them to the triangles.
// The mesh counts as translucent once a single alpha byte is below 255; an alpha of 0.999 rounds
// to 255 and still counts as opaque.
Mesh ColourSoup(const Soup& s, const Fill& fill) {
    Mesh m;
    m.vertices.reserve(s.pts.size());
    for (Vec2 p : s.pts) m.vertices.push_back(MakeVertex(p, EvalFill(fill, p)));
    m.indices = s.idx;
    for (const MeshVertex& v : m.vertices) m.translucent = m.translucent || v.a < 255;
    return m;
}

// Fills a closed outline; `fanCenter` set means the outline is convex around that point
// (circles, ellipses, rounded rects), which also lets radial fills use concentric rings.
Mesh FillOutline(const std::vector<Vec2>& outline, const Vec2* fanCenter, const Fill& fill) {
    Soup s;
    if (fill.kind == FillKind::None || outline.size() < 3) return {};
    const int n = static_cast<int>(outline.size());
    if (fanCenter && fill.kind == FillKind::Radial) {
        // Colour is linear along each spoke between rings, so rings at the stops (and the rim)
        // reproduce the gradient; a gap wider than a third gets one ring more.
        std::set<float> fr{1.0f};
        // prev is the last ring placed at a stop, as a fraction of the outline's size; it starts
        // at the centre.
        float prev = 0;
        for (const GradientStop& st : fill.stops) {
            // Converts a stop from a fraction of the gradient radius to a fraction of the distance
            // between the centre and the outline's first point. A stop at 0.5 with radius 2 and an
            // outline point 4 away lands at 0.25. Stops at the centre or beyond the rim need no
            // ring.
            float t = st.t * fill.radius / std::max(1e-6f, (outline[0] - *fanCenter).Length());
            if (t > 1e-3f && t < 1) {
                if (t - prev > 0.34f) fr.insert((prev + t) * 0.5f);
                fr.insert(t);
                prev = t;
            }
        }
        if (1 - prev > 0.34f) fr.insert((prev + 1) * 0.5f);
        // The set has sorted the rings from the inside out and removed duplicates, which the index
        // arithmetic below needs. Stops at 0, 0.5 and 1 reaching exactly to the rim give rings at
        // 0.25, 0.5, 0.75 and 1.
        std::vector<float> rings(fr.begin(), fr.end());
        s.pts.push_back(*fanCenter);
        for (float f : rings)
            for (Vec2 p : outline) s.pts.push_back(*fanCenter + (p - *fanCenter) * f);
        // Point 0 is the centre, and point i of ring r sits at 1 + r * n + i. The innermost ring
        // is a fan around the centre; each further ring adds a band of two triangles per outline
        // edge. With n = 8 the first band joins the points from 1 on to those from 9 on.
        for (int i = 0; i < n; ++i) {
            int j = (i + 1) % n;
            s.idx.insert(s.idx.end(), {0, 1 + i, 1 + j});
            for (size_t r = 1; r < rings.size(); ++r) {
                int in = 1 + static_cast<int>(r - 1) * n, ou = 1 + static_cast<int>(r) * n;
                s.idx.insert(s.idx.end(), {in + i, ou + i, ou + j, in + i, ou + j, in + j});
            }
        }
    } else if (fanCenter) {
        s.pts.push_back(*fanCenter);
        s.pts.insert(s.pts.end(), outline.begin(), outline.end());
        for (int i = 0; i < n; ++i) s.idx.insert(s.idx.end(), {0, 1 + i, 1 + (i + 1) % n});
    } else {
        s.pts = outline;
        s.idx = TriangulatePolygon(outline);
    }
    if (fill.kind == FillKind::Linear) {
        Vec2 d = fill.to - fill.from;
        float dd = std::max(Vec2::Dot(d, d), 1e-12f);
        // The same projection that EvalFill uses, 0 at 'from' and 1 at 'to'. The two must agree,
        // or the cuts would not fall where the colour changes its slope.
        auto f = [&](Vec2 p) { return Vec2::Dot(p - fill.from, d) / dd; };
        for (const GradientStop& st : fill.stops) SplitAtLevel(s, f, st.t);
    } else if (fill.kind == FillKind::Radial && !fanCenter) {
        // Distance from a centre is not linear across a triangle, so cutting at levels would not
        // do here. Edges longer than a fifth of the gradient radius are halved instead.
        Subdivide(s, std::max(fill.radius, 1e-3f) / 5.0f, 4096);
    }
    return ColourSoup(s, fill);
}

// Drops points within 1e-6 of the last one kept, and for a closed path also a final point that
// repeats the first. Without this a stroke would meet zero-length segments, which have no
// direction to build a normal from.
std::vector<Vec2> Dedupe(const std::vector<Vec2>& pts, bool closed) {
    std::vector<Vec2> out;
    for (Vec2 p : pts)
        if (out.empty() || (p - out.back()).SqrLength() > 1e-12f) out.push_back(p);
    if (closed && out.size() > 1 && (out.front() - out.back()).SqrLength() <= 1e-12f) out.pop_back();
    return out;
}

}  // namespace

Color EvalFill(const Fill& fill, Vec2 p) {
    switch (fill.kind) {
        case FillKind::None:
        case FillKind::Solid:
            return fill.color;
        case FillKind::Linear: {
            Vec2 d = fill.to - fill.from;
            // The floor keeps the division finite when both ends coincide. Only movement along the
            // gradient counts: from (0,0) to (0,2), the point (5,1) gives 2 / 4 = 0.5 whatever its
            // x.
            float dd = std::max(Vec2::Dot(d, d), 1e-12f);
            return SampleStops(fill.stops, Vec2::Dot(p - fill.from, d) / dd);
        }
        case FillKind::Radial:
            return SampleStops(fill.stops, (p - fill.center).Length() / std::max(fill.radius, 1e-6f));
    }
    return fill.color;
}

namespace {
// True only for a proper crossing, where each segment has its ends strictly on opposite sides of
// the other. Outlines that merely touch themselves at a point or run along themselves are
// therefore not rejected by this test.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a), d3 = Cross(d - c, a - c),
          d4 = Cross(d - c, b - c);
    return ((d1 > 1e-9f && d2 < -1e-9f) || (d1 < -1e-9f && d2 > 1e-9f)) &&
           ((d3 > 1e-9f && d4 < -1e-9f) || (d3 < -1e-9f && d4 > 1e-9f));
}
}  // namespace

// Cuts a simple polygon into counter-clockwise triangles, given as indices into the input in its
// original order. An empty result means that edges cross, that no ear could be found or that there
// is no area. A convex pentagon gives 3 triangles.
std::vector<int> TriangulatePolygon(const std::vector<Vec2>& input) {
    std::vector<Vec2> pts = input;
    // Ear clipping assumes a simple polygon; crossing edges would give a wrong fill.
    const size_t np = pts.size();
    // Compares each pair of edges that share no point, so the cost grows with the square of the
    // point count. Neighbouring edges always meet and are left out by starting at i + 2.
    for (size_t i = 0; i < np; ++i)
        for (size_t j = i + 2; j < np; ++j) {
            if (i == 0 && j == np - 1) continue;  // neighbours through the closing edge
            if (SegmentsCross(pts[i], pts[(i + 1) % np], pts[j], pts[(j + 1) % np])) return {};
        }
    std::vector<int> map(pts.size());
    for (size_t i = 0; i < map.size(); ++i) map[i] = static_cast<int>(i);
    std::vector<int> out;
    if (pts.size() < 3) return out;
    std::vector<int> ring(map);
    // The corner test and PointInTriangle below both assume a counter-clockwise ring. Only the
    // order of the indices is reversed, so the results still refer to the caller's points.
    if (SignedArea(pts) < 0) std::reverse(ring.begin(), ring.end());
    int guard = 0;
    while (ring.size() > 3 && guard < 100000) {
        ++guard;
        bool clipped = false;
        const size_t n = ring.size();
        for (size_t i = 0; i < n; ++i) {
            int ia = ring[(i + n - 1) % n], ib = ring[i], ic = ring[(i + 1) % n];
            Vec2 a = pts[ia], b = pts[ib], c = pts[ic];
            float cr = Cross(b - a, c - b);
            if (cr < 1e-9f) {
                // Collinear corners add nothing; drop them so the ring can close.
                if (std::fabs(cr) < 1e-9f) {
                    // Erasing shifts the ring and makes n stale, so the search has to leave the
                    // loop and start again.
                    ring.erase(ring.begin() + static_cast<long>(i));
                    clipped = true;
                    break;
                }
                continue;  // reflex corner
            }
            bool empty = true;
            for (size_t k = 0; k < n && empty; ++k) {
                int ik = ring[k];
                if (ik == ia || ik == ib || ik == ic) continue;
                // Points at the same place as a corner of the ear are skipped. PointInTriangle
                // counts edges as inside, so an outline that touches itself at a corner would
                // otherwise block its own ears.
                if ((pts[ik] - a).SqrLength() < 1e-12f || (pts[ik] - b).SqrLength() < 1e-12f ||
                    (pts[ik] - c).SqrLength() < 1e-12f)
                    continue;
                if (PointInTriangle(pts[ik], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            break;
        }
        if (!clipped) return {};  // self-intersecting or otherwise not simple
    }
    if (ring.size() == 3) {
        Vec2 a = pts[ring[0]], b = pts[ring[1]], c = pts[ring[2]];
        // The last three corners are added only if they enclose an area, so an outline that is
        // entirely flat ends with an empty list.
        if (std::fabs(Cross(b - a, c - b)) > 1e-9f) out.insert(out.end(), {ring[0], ring[1], ring[2]});
    }
    return out;
}

// Walks counter-clockwise from the rightmost point and does not repeat it at the end. Density
// times the larger radius sets the count: a product of 16 gives ceil(12.57) = 13 points, within
// limits of 8 and 128.
std::vector<Vec2> EllipseOutline(Vec2 center, Vec2 radii, float density) {
    float r = std::max(radii.x, radii.y);
    // Chord error r * (1 - cos(pi / n)) ~ r * pi^2 / (2 n^2) stays under half a pixel; small
    // shapes get few segments, which keeps software rendering fast.
    int n = static_cast<int>(std::clamp(std::ceil(kPi * std::sqrt(density * r)), 8.0f, 128.0f));
    std::vector<Vec2> pts;
    pts.reserve(n);
    for (int i = 0; i < n; ++i) {
        float a = 2 * kPi * i / n;
        pts.push_back({center.x + radii.x * std::cos(a), center.y + radii.y * std::sin(a)});
    }
    return pts;
}

std::vector<Vec2> RoundedRectOutline(Vec2 center, Vec2 size, float cornerRadius, float density) {
    float hx = size.x * 0.5f, hy = size.y * 0.5f;
    // A corner cannot be rounder than half the shorter side: a 4 by 2 rectangle asking for 3 gets
    // 1.
    float r = std::clamp(cornerRadius, 0.0f, std::min(hx, hy));
    std::vector<Vec2> pts;
    if (r <= 1e-6f) {
        pts = {{center.x - hx, center.y - hy},
               {center.x + hx, center.y - hy},
               {center.x + hx, center.y + hy},
               {center.x - hx, center.y + hy}};
        return pts;
    }
    // Same half-pixel rule as circles, per quarter turn.
    const int seg = static_cast<int>(std::clamp(std::ceil(kPi * std::sqrt(density * r) / 4), 1.0f, 32.0f));
    // Centres of the four corner arcs, counter-clockwise from the lower right, each paired with
    // the angle its arc starts at. The straight sides arise from joining the end of one arc to the
    // start of the next.
    const Vec2 corners[4] = {{hx - r, -hy + r}, {hx - r, hy - r}, {-hx + r, hy - r}, {-hx + r, -hy + r}};
    const float start[4] = {-90, 0, 90, 180};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= seg; ++i) {
            float a = (start[k] + 90.0f * i / seg) * kDeg2Rad;
            pts.push_back(center + corners[k] + Vec2{std::cos(a), std::sin(a)} * r);
        }
    // When the radius reaches half a side, neighbouring arcs end and begin at the same point,
    // which has to be removed.
    return Dedupe(pts, true);
}

// Builds a ribbon along the path. Each point yields two vertices, 2 * i on the left of the
// direction of travel and 2 * i + 1 on the right, and consecutive pairs are joined by two
// triangles. Fewer than two distinct points or a width of zero or less gives an empty mesh.
Mesh Stroke(const std::vector<Vec2>& input, float width, bool closed, bool roundCaps, Color color,
            float density) {
    Mesh m;
    std::vector<Vec2> pts = Dedupe(input, closed);
    const int n = static_cast<int>(pts.size());
    if (n < 2 || width <= 0) return m;
    const float h = width * 0.5f;
    auto normal = [](Vec2 a, Vec2 b) {
        Vec2 d = (b - a).Normalized();
        return Vec2{-d.y, d.x};
    };
    for (int i = 0; i < n; ++i) {
        // In a closed path every point has two neighbours; the ends of an open one have one each
        // and take that segment's normal alone.
        bool hasPrev = closed || i > 0, hasNext = closed || i < n - 1;
        Vec2 p = pts[i];
        Vec2 nPrev = hasPrev ? normal(pts[(i + n - 1) % n], p) : Vec2{};
        Vec2 nNext = hasNext ? normal(p, pts[(i + 1) % n]) : Vec2{};
        Vec2 off;
        if (hasPrev && hasNext) {
            // The mitre runs between both normals, lengthened so that the edges keep half the
            // width from the path: at a right-angled turn dot is 0.707 and the offset 1.414 * h.
            // Where the path almost doubles back, dot nears zero and plain h is used, with the
            // next segment's normal if the mitre has no length.
            Vec2 mit = (nPrev + nNext).Normalized();
            float dot = Vec2::Dot(mit, nNext);
            // Mitre length grows as the corner sharpens; cap it so spikes stay short.
            float len = dot > 1e-3f ? std::min(h / dot, h * 3.0f) : h;
            off = (mit.SqrLength() > 0 ? mit : nNext) * len;
        } else {
            off = (hasPrev ? nPrev : nNext) * h;
        }
        m.vertices.push_back(MakeVertex(p + off, color));
        m.vertices.push_back(MakeVertex(p - off, color));
    }
    // A closed path has one segment more, joining the last point to the first; the modulo below
    // wraps to it.
    int segs = closed ? n : n - 1;
    for (int i = 0; i < segs; ++i) {
        int a = 2 * i, b = 2 * ((i + 1) % n);
        m.indices.insert(m.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    // Each cap is a half-circle fan around the end point. dir points away from the line, so the
    // angle runs from one edge of the ribbon over the tip to the other edge.
    if (roundCaps && !closed) {
        for (int end = 0; end < 2; ++end) {
            Vec2 p = end == 0 ? pts[0] : pts[n - 1];
            Vec2 dir = end == 0 ? (pts[0] - pts[1]).Normalized() : (pts[n - 1] - pts[n - 2]).Normalized();
            Vec2 nor{-dir.y, dir.x};
            int c = static_cast<int>(m.vertices.size());
            m.vertices.push_back(MakeVertex(p, color));
            const int seg =
                static_cast<int>(std::clamp(std::ceil(kPi * std::sqrt(density * h) / 2), 2.0f, 16.0f));
            for (int i = 0; i <= seg; ++i) {
                float a = kPi * i / seg;
                Vec2 q = p + (nor * std::cos(a) + dir * std::sin(a)) * h;
                m.vertices.push_back(MakeVertex(q, color));
            }
            for (int i = 0; i < seg; ++i) m.indices.insert(m.indices.end(), {c, c + 1 + i, c + 2 + i});
        }
    }
    m.translucent = color.a < 1.0f - 1e-4f;
    return m;
}

// Turns one shape into a mesh, with the outline and fill appended in the order they are painted.
// Callers choose the density, which affects curves and round caps only; polygon corners are taken
// as given.
Mesh TessellateShape(const Shape& shape, float density) {
    Mesh m;
    std::vector<Vec2> outline;
    Vec2 center = shape.center;
    bool fan = true;
    switch (shape.kind) {
        case ShapeKind::Polygon:
            outline = Dedupe(shape.points, true);
            fan = false;
            break;
        case ShapeKind::Circle:
        case ShapeKind::Ellipse:
            outline = EllipseOutline(shape.center, shape.radii, density);
            break;
        case ShapeKind::RoundedRect:
            outline = RoundedRectOutline(shape.center, shape.size, shape.cornerRadius, density);
            break;
        case ShapeKind::Line: {
            // The outline of a line is a wider stroke laid underneath. A width of 2 with an
            // outline of 0.5 gives a stroke 3 wide, of which 0.5 shows on either side.
            if (shape.hasOutline)
                m.Append(Stroke(shape.points, shape.width + 2 * shape.outlineWidth, shape.closed,
                                shape.roundCaps, shape.outlineColor, density));
            Color c = shape.fill.kind == FillKind::None ? Color::Clear() : shape.fill.color;
            Mesh line = Stroke(shape.points, shape.width, shape.closed, shape.roundCaps, c, density);
            // A gradient is sampled only at the stroke's vertices, two per path point, and blends
            // evenly in between, so the path's points decide how finely it shows.
            if (shape.fill.kind == FillKind::Linear || shape.fill.kind == FillKind::Radial) {
                for (MeshVertex& v : line.vertices) {
                    Color g = EvalFill(shape.fill, v.pos);
                    v = MakeVertex(v.pos, g);
                    line.translucent = line.translucent || v.a < 255;
                }
            }
            if (shape.fill.kind != FillKind::None) m.Append(line);
            return m;
        }
    }
    m.Append(FillOutline(outline, fan ? &center : nullptr, shape.fill));
    // This outline is centred on the shape's edge and comes after the fill, so half of its width
    // covers the fill and half lies outside.
    if (shape.hasOutline && shape.outlineWidth > 0)
        m.Append(Stroke(outline, shape.outlineWidth, true, false, shape.outlineColor, density));
    return m;
}

}  // namespace tess

// ---------------------------------------------------------------------------------------------
// Parsing

namespace {

using Palette = std::map<std::string, Color>;

// Error context: the file and a path to the entry being read, and the sprite's named colours.
struct Ctx {
    // Held by reference, so the file name must outlive the context and all contexts derived from
    // it.
    const std::string& file;
    std::string entry;
    const Palette* palette = nullptr;
    // Never returns, which lets the callers use a value straight after checking it. The message
    // reads like "file: parts[2].shapes[0]: what is wrong".
    [[noreturn]] void Fail(const std::string& what) const {
        throw ContentError(file + ": " + (entry.empty() ? "" : entry + ": ") + what);
    }
    Ctx Sub(const std::string& e) const { return {file, entry.empty() ? e : entry + "." + e, palette}; }
    Ctx Index(const std::string& e, size_t i) const { return Sub(e + "[" + std::to_string(i) + "]"); }
};

// Refuses misspelt or misplaced keys, which would otherwise be ignored without a word. The value
// must already be known to be an object.
void CheckKeys(const json& obj, const Ctx& ctx, std::initializer_list<const char*> allowed) {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        const std::string& k = it.key();
        if (!k.empty() && k[0] == '_') continue;  // "_comment" and the like
        bool ok = false;
        for (const char* a : allowed) ok = ok || k == a;
        if (!ok) ctx.Fail("unknown key '" + k + "'");
    }
}

// Returns a reference into obj, so it is valid only as long as the document is.
const json& Need(const json& obj, const char* key, const Ctx& ctx, const char* what) {
    auto it = obj.find(key);
    if (it == obj.end()) ctx.Fail(std::string(what) + " needs '" + key + "'");
    return *it;
}

float Num(const json& v, const Ctx& ctx, const std::string& key) {
    if (!v.is_number()) ctx.Fail("'" + key + "' must be a number");
    double d = v.get<double>();
    if (!std::isfinite(d)) ctx.Fail("'" + key + "' must be finite");
    return static_cast<float>(d);
}

// The default stands in only for an absent key. A key that is present with the wrong type fails,
// as in VecOr.
float NumOr(const json& obj, const char* key, float def, const Ctx& ctx) {
    auto it = obj.find(key);
    return it == obj.end() ? def : Num(*it, ctx, key);
}

Vec2 ParseVec(const json& v, const Ctx& ctx, const std::string& key) {
    if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
        ctx.Fail("'" + key + "' must be [x, y]");
    return {Num(v[0], ctx, key), Num(v[1], ctx, key)};
}

Vec2 VecOr(const json& obj, const char* key, Vec2 def, const Ctx& ctx) {
    auto it = obj.find(key);
    return it == obj.end() ? def : ParseVec(*it, ctx, key);
}

// A colour "#RRGGBB", "#RRGGBBAA" or "$name" of the sprite's palette.
Color ParseColor(const json& v, const Ctx& ctx, const std::string& key) {
    Color c;
    if (v.is_string() && v.get<std::string>().starts_with("$")) {
        std::string name = v.get<std::string>().substr(1);
        // Without a palette any name falls through to the error; this is the state while the
        // palette itself is being read.
        if (ctx.palette)
            if (auto it = ctx.palette->find(name); it != ctx.palette->end()) return it->second;
        ctx.Fail("'$" + name + "' is not a colour of the palette");
    }
    if (!v.is_string() || !ParseHexColor(v.get<std::string>().c_str(), c))
        ctx.Fail("'" + key + "' must be a colour \"#RRGGBB\", \"#RRGGBBAA\" or \"$name\" of the palette");
    return c;
}

std::vector<Vec2> ParsePoints(const json& v, const Ctx& ctx, size_t minCount) {
    if (!v.is_array()) ctx.Fail("'points' must be a list of [x, y]");
    std::vector<Vec2> pts;
    // A bad point is reported under its own index, before the total count is checked.
    for (size_t i = 0; i < v.size(); ++i) pts.push_back(ParseVec(v[i], ctx.Index("points", i), "point"));
    if (pts.size() < minCount) ctx.Fail("'points' needs at least " + std::to_string(minCount) + " points");
    return pts;
}

struct Bounds {
    // Starts inside out, so the first point added sets both corners.
    Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
    void Add(Vec2 p) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
};

// Reads a plain colour or a gradient. extent holds points on the shape's edge and supplies the
// geometry that a gradient leaves out, so it must not be empty for one.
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
        // SampleStops depends on this order. Equal positions are allowed and give a hard edge.
        if (!f.stops.empty() && st.t < f.stops.back().t) sc.Fail("stops must be in increasing order");
        f.stops.push_back(st);
    }
    Vec2 mid = (b.lo + b.hi) * 0.5f;
    if (f.kind == FillKind::Linear) {
        // By default a linear gradient runs through the middle from the lowest to the highest y.
        // For a shape covering x 0..2 and y -1..3 that is (1,-1) to (1,3).
        f.from = VecOr(v, "from", {mid.x, b.lo.y}, ctx);
        f.to = VecOr(v, "to", {mid.x, b.hi.y}, ctx);
        if ((f.to - f.from).SqrLength() < 1e-12f) ctx.Fail("linear gradient 'from' and 'to' coincide");
    } else {
        f.center = VecOr(v, "center", mid, ctx);
        // The default radius reaches the farthest edge point from the gradient's centre, so the
        // last stop falls at the rim. A sharp-cornered 2 by 2 square with a centred gradient gets
        // about 1.41.
        float far = 0;
        for (Vec2 p : extent) far = std::max(far, (p - f.center).Length());
        f.radius = NumOr(v, "radius", far, ctx);
        if (f.radius <= 0) ctx.Fail("radial gradient 'radius' must be positive");
    }
    return f;
}

// Each type has its own list of allowed keys, so the type is read first. Fill and outline are
// shared by the types and handled once at the end.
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
        // A circle is kept as an ellipse with equal radii, so the later steps treat both alike.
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
        // A corner larger than the rectangle allows is accepted here and limited by
        // RoundedRectOutline.
        s.cornerRadius = NumOr(v, "corner", 0, ctx);
        if (s.cornerRadius < 0) ctx.Fail("'corner' must not be negative");
    } else if (t == "line") {
        CheckKeys(v, ctx, {"type", "points", "width", "color", "fill", "closed", "caps", "outline"});
        s.kind = ShapeKind::Line;
        s.points = ParsePoints(Need(v, "points", ctx, "line"), ctx, 2);
        s.width = Num(Need(v, "width", ctx, "line"), ctx, "width");
        if (s.width <= 0) ctx.Fail("'width' must be positive");
        if (auto it = v.find("closed"); it != v.end()) {
            if (!it->is_boolean()) ctx.Fail("'closed' must be true or false");
            s.closed = it->get<bool>();
        }
        if (auto it = v.find("caps"); it != v.end()) {
            std::string caps = it->is_string() ? it->get<std::string>() : "";
            if (caps != "round" && caps != "butt") ctx.Fail("'caps' must be \"round\" or \"butt\"");
            s.roundCaps = caps == "round";
        }
        if (v.contains("color") && v.contains("fill")) ctx.Fail("a line takes 'color' or 'fill', not both");
        // 'color' is a short form for a solid fill. It may be left out when the line has a
        // gradient or only an outline.
        if (auto it = v.find("color"); it != v.end()) {
            s.fill.kind = FillKind::Solid;
            s.fill.color = ParseColor(*it, ctx, "color");
        }
    } else {
        ctx.Fail("unknown shape type '" + (type.is_string() ? t : type.dump()) +
                 "' (polygon, circle, ellipse, rect, line)");
    }
    // The shape's edge, for gradients whose geometry the file leaves to us.
    std::vector<Vec2> extent = s.points;
    // Polygons and lines use their own points. For a line that is the path alone, so a default
    // gradient does not take its width into account.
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
    // A shape that would draw nothing is treated as a mistake in the file.
    if (s.fill.kind == FillKind::None && !s.hasOutline) ctx.Fail("shape has neither fill nor outline");
    return s;
}

// Names match exactly, including case. A new property needs an entry in this table and in the
// message below.
AnimProperty ParseProperty(const json& v, const Ctx& ctx) {
    static const std::pair<const char*, AnimProperty> kNames[] = {
        {"rotate", AnimProperty::Rotate},   {"offsetX", AnimProperty::OffsetX},
        {"offsetY", AnimProperty::OffsetY}, {"scale", AnimProperty::Scale},
        {"scaleX", AnimProperty::ScaleX},   {"scaleY", AnimProperty::ScaleY},
        {"visible", AnimProperty::Visible}};
    std::string s = v.is_string() ? v.get<std::string>() : "";
    for (auto& [n, p] : kNames)
        if (s == n) return p;
    ctx.Fail("unknown property '" + (v.is_string() ? s : v.dump()) +
             "' (rotate, offsetX, offsetY, scale, scaleX, scaleY, visible)");
}

// Animations refer to parts by index, so the parts have to be complete before this is called and
// must not be reordered afterwards.
int PartRef(const ShapeArt& art, const json& v, const Ctx& ctx) {
    if (!v.is_string()) ctx.Fail("'part' must be a part name");
    int i = art.FindPart(v.get<std::string>());
    if (i < 0) ctx.Fail("no part named '" + v.get<std::string>() + "'");
    return i;
}

Animation ParseAnimation(const ShapeArt& art, const std::string& name, const json& v, const Ctx& ctx) {
    if (!v.is_object()) ctx.Fail("an animation must be an object");
    CheckKeys(v, ctx, {"loop", "duration", "channels", "hide"});
    Animation a;
    a.name = name;
    if (auto it = v.find("loop"); it != v.end()) {
        if (!it->is_boolean()) ctx.Fail("'loop' must be true or false");
        a.loop = it->get<bool>();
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
    // The latest key time over all channels, used as the length when the file gives none.
    float lastKey = 0;
    for (size_t i = 0; i < ch.size(); ++i) {
        Ctx cc = ctx.Index("channels", i);
        const json& c = ch[i];
        if (!c.is_object()) cc.Fail("a channel must be an object");
        CheckKeys(c, cc, {"part", "property", "amplitude", "frequency", "phase", "base", "keys"});
        AnimChannel out;
        out.part = PartRef(art, Need(c, "part", cc, "channel"), cc);
        out.property = ParseProperty(Need(c, "property", cc, "channel"), cc);
        // The default base is the value that changes nothing: 1 for scales and visibility, 0 for
        // rotation and offsets.
        bool scaleLike = out.property == AnimProperty::Scale || out.property == AnimProperty::ScaleX ||
                         out.property == AnimProperty::ScaleY || out.property == AnimProperty::Visible;
        out.base = NumOr(c, "base", scaleLike ? 1.0f : 0.0f, cc);
        out.amplitude = NumOr(c, "amplitude", 0, cc);
        out.frequency = NumOr(c, "frequency", 1, cc);
        out.phase = NumOr(c, "phase", 0, cc);
        if (auto it = c.find("keys"); it != c.end()) {
            // Keys replace the wave settings. 'base' is not in this check and may stand beside
            // 'keys'.
            if (c.contains("amplitude") || c.contains("frequency") || c.contains("phase"))
                cc.Fail("a channel is either a wave (amplitude, frequency, phase) or 'keys', not both");
            if (!it->is_array() || it->empty()) cc.Fail("'keys' must be a non-empty list of [time, value]");
            for (size_t k = 0; k < it->size(); ++k) {
                Ctx kc = cc.Index("keys", k);
                const json& key = (*it)[k];
                if (!key.is_array() || key.size() != 2) kc.Fail("a key must be [time, value]");
                AnimKey ak{Num(key[0], kc, "time"), Num(key[1], kc, "value")};
                if (ak.t < 0) kc.Fail("key time must not be negative");
                if (!out.keys.empty() && ak.t < out.keys.back().t) kc.Fail("keys must be in time order");
                out.keys.push_back(ak);
            }
            lastKey = std::max(lastKey, out.keys.back().t);
        }
        a.channels.push_back(std::move(out));
    }
    // A duration left out, or given as 0, becomes the last key time: channels ending at 0.4 and
    // 0.6 give 0.6. A looping animation made of waves alone may stay at 0, but a one-shot has to
    // end somewhere.
    if (a.duration == 0) a.duration = lastKey;
    if (!a.loop && a.duration <= 0) ctx.Fail("a one-shot animation needs a 'duration' or keys");
    return a;
}

}  // namespace

// Builds the art in passes: palette, parts with their meshes, parent links, draw order,
// animations. The first problem throws, so a half-built sprite is never returned.
ShapeArt ParseShapeArt(const json& doc, const std::string& name, const std::string& file) {
    Ctx root{file, ""};
    if (!doc.is_object()) root.Fail("a sprite file must be a JSON object");
    CheckKeys(doc, root, {"version", "size", "pivot", "palette", "parts", "animations"});
    const json& ver = Need(doc, "version", root, "sprite");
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
            // Palette colours cannot refer to one another. Checking here gives a message that does
            // not offer "$name" as a choice.
            if (c->is_string() && c->get<std::string>().starts_with("$"))
                pc.Fail("'" + c.key() + "' must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
            palette[c.key()] = ParseColor(*c, pc, c.key());
        }
    }
    // Set only once the palette is complete. Contexts derived from root copy this pointer to a
    // local, so none of them may outlive this function.
    root.palette = &palette;
    const json& parts = Need(doc, "parts", root, "sprite");
    if (!parts.is_array() || parts.empty()) root.Fail("'parts' must be a non-empty list");
    // Parent names wait here until all parts are known, so a part may name a parent that comes
    // later in the file.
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
        // Everything refers to parts by name through FindPart, which returns the first match, so a
        // second part of the same name could never be reached.
        if (art.FindPart(part.name) >= 0) pc.Fail("duplicate part name '" + part.name + "'");
        part.pivot = VecOr(p, "pivot", {}, pc);
        if (auto it = p.find("order"); it != p.end()) {
            if (!it->is_number_integer()) pc.Fail("'order' must be an integer");
            part.order = it->get<int>();
        }
        if (auto it = p.find("parent"); it != p.end()) {
            if (!it->is_string()) pc.Fail("'parent' must be a part name");
            parentNames[i] = it->get<std::string>();
        }
        const json& shapes = Need(p, "shapes", pc, "part");
        if (!shapes.is_array()) pc.Fail("'shapes' must be a list");
        for (size_t k = 0; k < shapes.size(); ++k) {
            Ctx sc = pc.Index("shapes", k);
            part.shapes.push_back(ParseShape(shapes[k], sc));
            Mesh m = tess::TessellateShape(part.shapes.back());
            if (part.shapes.back().kind == ShapeKind::Polygon &&
                part.shapes.back().fill.kind != FillKind::None && m.indices.empty())
                sc.Fail("polygon cannot be filled (its edges cross or it has no area)");
            // Shapes are appended in file order, so later ones lie over earlier ones within a
            // part. The coarse mesh is built from the same parsed shape and keeps the same order.
            part.mesh.Append(m);
            part.coarseMesh.Append(tess::TessellateShape(part.shapes.back(), tess::kCoarseDensity));
        }
        art.parts.push_back(std::move(part));
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        if (parentNames[i].empty()) continue;
        Ctx pc = root.Index("parts", i);
        int pi = art.FindPart(parentNames[i]);
        if (pi < 0) pc.Fail("no parent part named '" + parentNames[i] + "'");
        art.parts[i].parent = pi;
    }
    for (size_t i = 0; i < art.parts.size(); ++i) {  // parent chains must end
        int p = art.parts[i].parent;
        // Without a loop a chain has fewer steps than there are parts. Two parts that are each
        // other's parent never reach -1 and fail once steps reaches 3; a part that is its own
        // parent is caught the same way. Code that walks up the parents can rely on reaching an
        // end.
        for (size_t steps = 0; p >= 0; ++steps, p = art.parts[p].parent)
            if (steps > art.parts.size()) root.Index("parts", i).Fail("parent chain loops");
    }
    // Sorts indices and leaves the parts in place, since parents and animations refer to positions
    // in that list. The sort is stable, so equal orders keep file order: orders 1, 0, 1 give 1, 0,
    // 2.
    art.drawOrder.resize(art.parts.size());
    for (size_t i = 0; i < art.parts.size(); ++i) art.drawOrder[i] = static_cast<int>(i);
    std::stable_sort(art.drawOrder.begin(), art.drawOrder.end(),
                     [&](int a, int b) { return art.parts[a].order < art.parts[b].order; });
    if (auto it = doc.find("animations"); it != doc.end()) {
        if (!it->is_object()) root.Fail("'animations' must be an object of named animations");
        for (auto a = it->begin(); a != it->end(); ++a)
            art.animations.push_back(
                ParseAnimation(art, a.key(), a.value(), root.Sub("animations." + a.key())));
    }
    return art;
}

// Parses text that stands alone. It does not resolve 'extends', so a variant is refused here for
// an unknown key.
ShapeArt ParseShapeArtText(const std::string& text, const std::string& name, const std::string& file) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::parse_error& e) {
        // The library puts a bracketed error id in front of its message; the text shown starts
        // after the bracket and the space.
        std::string what = e.what();
        throw ContentError(file + ": not valid JSON (" + what.substr(what.find(']') + 2) + ")");
    }
    return ParseShapeArt(doc, name, file);
}

// A magenta square one unit wide that stands in for an absent sprite. It fills in the mesh, coarse
// mesh and draw order just as the parser does, so drawing needs no special case, and the flag lets
// callers tell it apart.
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
    p.coarseMesh = p.mesh;
    p.shapes.push_back(s);
    art.parts.push_back(std::move(p));
    art.drawOrder = {0};
    return art;
}

// ---------------------------------------------------------------------------------------------
// Library

SpriteLibrary::SpriteLibrary() {
#ifdef LS_SOURCE_ASSET_DIR
    dir_ = std::string(LS_SOURCE_ASSET_DIR) + "/sprites";
#else
    dir_ = "assets/sprites";
#endif
}

SpriteLibrary& SpriteLibrary::Instance() {
    // Created on the first call and shared by all callers.
    static SpriteLibrary lib;
    return lib;
}

void SpriteLibrary::SetDirectory(const std::string& dir) {
    dir_ = dir;
    // Art from the old directory must not be served under the new one. This destroys the cached
    // sprites, so references returned earlier by Get are no longer valid.
    cache_.clear();
}

namespace {

// The text of <dir>/<name>.json, or nothing when there is no such file.
std::optional<std::string> ReadSpriteText(const std::string& dir, const std::string& name) {
    std::ifstream in(dir + "/" + name + ".json", std::ios::binary);
    // An absent file is reported as no value rather than an error, so Get can fall back to a
    // placeholder while a base that is absent fails.
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

json ParseSpriteJson(const std::string& text, const std::string& file) {
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        std::string what = e.what();
        throw ContentError(file + ": not valid JSON (" + what.substr(what.find(']') + 2) + ")");
    }
}

// A variant {"version": 1, "extends": "base", "palette": {...}} is its base's document with some
// of the base's palette colours replaced.
json ResolveVariant(json doc, const std::string& dir, const std::string& file, int depth) {
    // Ends the recursion: an ordinary sprite is returned unchanged, and so is a document that is
    // not an object, which ParseShapeArt then refuses.
    if (!doc.is_object() || !doc.contains("extends")) return doc;
    auto fail = [&](const std::string& what) { throw ContentError(file + ": " + what); };
    // A variant may change colours only. Any other key, such as 'parts', fails here instead of
    // being dropped unnoticed; keys starting with an underscore pass as remarks.
    for (auto it = doc.begin(); it != doc.end(); ++it)
        if (it.key() != "version" && it.key() != "extends" && it.key() != "palette" &&
            !it.key().starts_with("_"))
            fail("unknown key '" + it.key() + "' (a variant holds 'extends' and 'palette' only)");
    const json& ext = doc["extends"];
    if (!ext.is_string() || ext.get<std::string>().empty()) fail("'extends' must be a sprite name");
    std::string baseName = ext.get<std::string>();
    // The requested sprite has depth 0, so up to eight steps of 'extends' are followed. A sprite
    // that extends itself, directly or through others, ends here instead of recursing forever.
    if (depth >= 8) fail("'extends' chain is too deep (a loop?)");
    std::optional<std::string> text = ReadSpriteText(dir, baseName);
    if (!text) fail("'extends': no sprite '" + baseName + "'");
    std::string baseFile = "sprites/" + baseName + ".json";
    // The base is resolved completely first, so in a chain the colours of the sprite nearest to
    // the requested one win.
    json base = ResolveVariant(ParseSpriteJson(*text, baseFile), dir, baseFile, depth + 1);
    if (!base.is_object()) return base;  // the parser names what is wrong with it
    if (auto it = doc.find("palette"); it != doc.end()) {
        if (!it->is_object()) fail("'palette' must be an object of named colours");
        // Indexing creates a null entry when the base has no palette; the check below then refuses
        // each colour, since there is nothing to replace.
        json& colours = base["palette"];
        for (auto c = it->begin(); c != it->end(); ++c) {
            if (!colours.is_object() || !colours.contains(c.key()))
                fail("palette: '" + baseName + "' has no colour '" + c.key() + "'");
            // The value is not checked here. ParseShapeArt does that on the merged document, and
            // its errors carry the variant's file name.
            colours[c.key()] = c.value();
        }
    }
    return base;
}

}  // namespace

// Loads a sprite on first use. The cache owns each one through a pointer, so a returned reference
// stays valid while others are added, until SetDirectory clears the cache.
const ShapeArt& SpriteLibrary::Get(const std::string& name) {
    auto it = cache_.find(name);
    if (it != cache_.end()) return *it->second;
    std::unique_ptr<ShapeArt> art;
    if (std::optional<std::string> text = ReadSpriteText(dir_, name); !text) {
        LogWarningOnce("RENDER", "missing sprite '" + name + "'");
        // The placeholder is cached like any sprite, so a file that appears later is not picked up
        // until the cache is cleared.
        art = std::make_unique<ShapeArt>(MakePlaceholderArt(name));
    } else {
        std::string file = "sprites/" + name + ".json";
        // If parsing throws, nothing has been stored yet, and the next request reads the file
        // again.
        art = std::make_unique<ShapeArt>(
            ParseShapeArt(ResolveVariant(ParseSpriteJson(*text, file), dir_, file, 0), name, file));
    }
    return *cache_.emplace(name, std::move(art)).first->second;
}

}  // namespace ls
