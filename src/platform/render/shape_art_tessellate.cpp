// Shape art: tessellation of shapes into triangle meshes with per-vertex colours.
#include <algorithm>
#include <cmath>
#include <functional>
#include <set>

#include "platform/render/shape_art.h"

namespace ls {

// Joins another mesh onto this one, keeping draw order. Spans mark runs of indices that share one
// translucency flag; a mesh without spans counts as a single run. Adding 3 opaque indices to 6
// opaque ones gives one span of 9, and 12 translucent ones after that start a second span at index
// 9.
void Mesh::Append(const Mesh& other) {
    // Both offsets must be taken before anything is inserted: base shifts the incoming vertex
    // numbers, ibase the incoming span starts.
    int base = static_cast<int>(vertices.size());
    int ibase = static_cast<int>(indices.size());
    // Makes the implicit single run explicit while the old flag and index count still describe it.
    if (spans.empty() && !indices.empty()) spans.push_back({0, ibase, translucent});
    std::vector<Span> add = other.spans;
    if (add.empty() && !other.indices.empty())
        add.push_back({0, static_cast<int>(other.indices.size()), other.translucent});
    for (Span sp : add) {
        sp.indexStart += ibase;
        // Runs merge only when they touch and share a flag, so the spans stay ordered and cover
        // the indices without reordering any triangle.
        if (!spans.empty() && spans.back().translucent == sp.translucent &&
            spans.back().indexStart + spans.back().indexCount == sp.indexStart)
            spans.back().indexCount += sp.indexCount;
        else
            spans.push_back(sp);
    }
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    // resize grows the vector geometrically; reserving the exact size at every append moved all of
    // the part's indices again for each shape added.
    const size_t at = indices.size();
    indices.resize(at + other.indices.size());
    for (size_t k = 0; k < other.indices.size(); ++k) indices[at + k] = base + other.indices[k];
    translucent = translucent || other.translucent;
}

namespace tess {
namespace {

// Positive when b lies counter-clockwise of a, with y pointing up, and zero when they are
// parallel. The size is twice the area of the triangle they span.
float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

// Shoelace sum: positive for a counter-clockwise outline, negative for a clockwise one. The unit
// square (0, 0), (1, 0), (1, 1), (0, 1) sums to 2 and returns 1. The modulo closes the outline, so
// the first point need not be repeated.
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

// Clamps, then rounds to nearest: 0.5 becomes 127.5 + 0.5 and gives 128. The clamp keeps the cast
// within the range of a byte.
uint8_t ToByte(float v) {
    return static_cast<uint8_t>(Clamp01(v) * 255.0f + 0.5f);
}

MeshVertex MakeVertex(Vec2 p, Color c) {
    return {p, ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
}

// Expects stops sorted by position. Outside their range the end colours hold; inside, the first
// stop at or past t and the one before it are blended. With stops at 0, 0.5 and 1, t = 0.75 lies
// halfway between the last two.
Color SampleStops(const std::vector<GradientStop>& stops, float t) {
    if (stops.empty()) return Color::White();
    if (t <= stops.front().t) return stops.front().color;
    if (t >= stops.back().t) return stops.back().color;
    for (size_t i = 1; i < stops.size(); ++i) {
        if (t <= stops[i].t) {
            float span = stops[i].t - stops[i - 1].t;
            // Stops at nearly the same position would divide by almost zero, so the later colour
            // is taken as it is.
            float u = span > 1e-6f ? (t - stops[i - 1].t) / span : 1.0f;
            return Lerp(stops[i - 1].color, stops[i].color, u);
        }
    }
    return stops.back().color;
}

// Positions-only triangle soup used while shaping a fill, before colours are assigned.
struct Soup {
    std::vector<Vec2> pts;
    std::vector<int> idx;
};

// Cuts every triangle that straddles f(p) = level, so a colour that is linear in f between
// levels interpolates exactly across each piece.
void SplitAtLevel(Soup& s, const std::function<float(Vec2)>& f, float level) {
    std::vector<int> out;
    out.reserve(s.idx.size());
    // Adds the point where edge i-j meets the level and returns its index. Values of -0.25 and
    // 0.75 relative to the level give u = 0.25. Callers pass only corners on opposite sides, so
    // the divisor is not zero; f must be linear for the point to lie on the level.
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
            // Corners within a millionth of the level count as lying on it, which avoids cutting
            // off slivers.
            sg[k] = d > 1e-6f ? 1 : (d < -1e-6f ? -1 : 0);
            pos = pos || sg[k] > 0;
            neg = neg || sg[k] < 0;
            if (sg[k] == 0) zero = k;
        }
        // Nothing lies on one of the two sides, so the level at most touches the triangle and it
        // is kept whole.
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
        // No corner is on the level here, so two share a side and one stands alone. Its two edges
        // are cut, giving a tip triangle and a quad that is split into two. Each piece keeps the
        // winding of the original.
        int lone = 0;
        for (int k = 0; k < 3; ++k)
            if (sg[k] != sg[(k + 1) % 3] && sg[k] != sg[(k + 2) % 3]) lone = k;
        int a = v[lone], b = v[(lone + 1) % 3], c = v[(lone + 2) % 3];
        int pab = cut(a, b), pac = cut(a, c);
        out.insert(out.end(), {a, pab, pac, pab, b, c, pab, c, pac});
    }
    // Replaced only after the loop, which still reads the old list. Points are only ever added at
    // the end, so existing indices stay valid.
    s.idx = std::move(out);
}

// Splits long edges so a non-linear colour (radial gradient) is sampled finely enough.
void Subdivide(Soup& s, float maxLen, size_t maxTriangles) {
    for (int pass = 0; pass < 6; ++pass) {
        bool changed = false;
        std::vector<int> out;
        for (size_t t = 0; t + 2 < s.idx.size(); t += 3) {
            int v[3] = {s.idx[t], s.idx[t + 1], s.idx[t + 2]};
            int longest = -1;
            // Starting at the limit means that longest stays -1 when no edge exceeds it.
            float best = maxLen * maxLen;
            for (int k = 0; k < 3; ++k) {
                float l = (s.pts[v[(k + 1) % 3]] - s.pts[v[k]]).SqrLength();
                if (l > best) best = l, longest = k;
            }
            // The count before the pass leaves room for triangles still to be copied. With 3000
            // triangles and a limit of 4096, splitting stops once the output passes 1096, and the
            // rest are copied unsplit.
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

// Evaluates the fill once per vertex, so triangles sharing a vertex share its colour. Translucency
// is tested on the rounded byte, so an alpha that rounds to 255 counts as opaque.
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
        float prev = 0;
        for (const GradientStop& st : fill.stops) {
            // Converts a stop from a fraction of the gradient radius to a fraction of the way to
            // the rim, measured at outline[0]. A stop at 0.5 with radius 2 and a rim 4 away gives
            // a ring at 0.25.
            float t = st.t * fill.radius / std::max(1e-6f, (outline[0] - *fanCenter).Length());
            if (t > 1e-3f && t < 1) {
                // A stop at 0.5 adds rings at 0.25 and 0.5, and the check after the loop adds 0.75
                // before the rim at 1. The set keeps them sorted and free of duplicates, which the
                // indexing below needs.
                if (t - prev > 0.34f) fr.insert((prev + t) * 0.5f);
                fr.insert(t);
                prev = t;
            }
        }
        if (1 - prev > 0.34f) fr.insert((prev + 1) * 0.5f);
        std::vector<float> rings(fr.begin(), fr.end());
        // The centre is vertex 0 and ring r starts at 1 + r * n. The innermost ring is joined to
        // the centre by a fan, and each further ring to the one inside it by quads of two
        // triangles.
        s.pts.push_back(*fanCenter);
        for (float f : rings)
            for (Vec2 p : outline) s.pts.push_back(*fanCenter + (p - *fanCenter) * f);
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
        // When the polygon cannot be triangulated this is empty, and the resulting mesh has
        // vertices but no triangles.
        s.idx = TriangulatePolygon(outline);
    }
    if (fill.kind == FillKind::Linear) {
        Vec2 d = fill.to - fill.from;
        float dd = std::max(Vec2::Dot(d, d), 1e-12f);
        // Runs from 0 at `from` to 1 at `to`, by the same formula as EvalFill. The two must agree,
        // or the cuts would miss the places where the colour changes slope.
        auto f = [&](Vec2 p) { return Vec2::Dot(p - fill.from, d) / dd; };
        for (const GradientStop& st : fill.stops) SplitAtLevel(s, f, st.t);
    } else if (fill.kind == FillKind::Radial && !fanCenter) {
        Subdivide(s, std::max(fill.radius, 1e-3f) / 5.0f, 4096);
    }
    return ColourSoup(s, fill);
}

// Drops points that repeat the one before them, since a zero-length edge has no direction for
// Stroke to use. For a closed path, a last point equal to the first goes too: a square that
// repeats its first corner comes out with four points.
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
            float dd = std::max(Vec2::Dot(d, d), 1e-12f);
            return SampleStops(fill.stops, Vec2::Dot(p - fill.from, d) / dd);
        }
        case FillKind::Radial:
            return SampleStops(fill.stops, (p - fill.center).Length() / std::max(fill.radius, 1e-6f));
    }
    return fill.color;
}

namespace {
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = Cross(b - a, c - a), d2 = Cross(b - a, d - a), d3 = Cross(d - c, a - c),
          d4 = Cross(d - c, b - c);
    // Both tests need strictly opposite sides, so segments that only touch, share an end or lie
    // along each other do not count as crossing.
    return ((d1 > 1e-9f && d2 < -1e-9f) || (d1 < -1e-9f && d2 > 1e-9f)) &&
           ((d3 > 1e-9f && d4 < -1e-9f) || (d3 < -1e-9f && d4 > 1e-9f));
}
}  // namespace

// Ear clipping: repeatedly cuts off a convex corner whose triangle holds no other point. Returns
// index triples into the input, counter-clockwise whichever way the input runs, or nothing when
// edges cross, no ear is found or there are fewer than three points. A square gives two triangles.
std::vector<int> TriangulatePolygon(const std::vector<Vec2>& input) {
    std::vector<Vec2> pts = input;
    // Ear clipping assumes a simple polygon; crossing edges would give a wrong fill.
    const size_t np = pts.size();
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
    // The convexity and inside tests below assume a counter-clockwise ring.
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
                // A point at the same position as a corner but with another index, as where an
                // outline touches itself, would count as inside and block the ear.
                if ((pts[ik] - a).SqrLength() < 1e-12f || (pts[ik] - b).SqrLength() < 1e-12f ||
                    (pts[ik] - c).SqrLength() < 1e-12f)
                    continue;
                if (PointInTriangle(pts[ik], a, b, c)) empty = false;
            }
            if (!empty) continue;
            out.insert(out.end(), {ia, ib, ic});
            ring.erase(ring.begin() + static_cast<long>(i));
            clipped = true;
            // Erasing has made n and i stale, so the search starts again on the smaller ring. Each
            // round removes one corner or gives up, which bounds the loop.
            break;
        }
        if (!clipped) return {};  // self-intersecting or otherwise not simple
    }
    if (ring.size() == 3) {
        Vec2 a = pts[ring[0]], b = pts[ring[1]], c = pts[ring[2]];
        // The last three corners may lie on one line; that triangle would have no area.
        if (std::fabs(Cross(b - a, c - b)) > 1e-9f) out.insert(out.end(), {ring[0], ring[1], ring[2]});
    }
    return out;
}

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
    // A corner cannot exceed half the shorter side: a 4 by 2 rect with corner 3 gets radius 1, so
    // its short ends become half circles.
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
    // Arc centres in counter-clockwise order from the lower right, with y up, paired with the
    // start angles below. The straight sides arise from joining the end of one arc to the start of
    // the next.
    const Vec2 corners[4] = {{hx - r, -hy + r}, {hx - r, hy - r}, {-hx + r, hy - r}, {-hx + r, -hy + r}};
    const float start[4] = {-90, 0, 90, 180};
    for (int k = 0; k < 4; ++k)
        for (int i = 0; i <= seg; ++i) {
            float a = (start[k] + 90.0f * i / seg) * kDeg2Rad;
            pts.push_back(center + corners[k] + Vec2{std::cos(a), std::sin(a)} * r);
        }
    // When the radius is half a side, neighbouring arcs meet in the same point, which must not
    // appear twice.
    return Dedupe(pts, true);
}

// Builds a strip with two vertices per path point, the left one at 2 * i and the right one at 2 *
// i + 1. Corners are mitred, and open ends may get half-circle caps. Fewer than two distinct
// points or a width of zero or less gives an empty mesh.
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
        bool hasPrev = closed || i > 0, hasNext = closed || i < n - 1;
        Vec2 p = pts[i];
        Vec2 nPrev = hasPrev ? normal(pts[(i + n - 1) % n], p) : Vec2{};
        Vec2 nNext = hasNext ? normal(p, pts[(i + 1) % n]) : Vec2{};
        Vec2 off;
        if (hasPrev && hasNext) {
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
    // A closed path has one more segment, from the last point to the first, which the modulo below
    // supplies.
    int segs = closed ? n : n - 1;
    for (int i = 0; i < segs; ++i) {
        int a = 2 * i, b = 2 * ((i + 1) % n);
        m.indices.insert(m.indices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
    if (roundCaps && !closed) {
        for (int end = 0; end < 2; ++end) {
            Vec2 p = end == 0 ? pts[0] : pts[n - 1];
            // Points outward at either end, so the arc bulges away from the line. It runs from one
            // side of the strip through the tip to the other.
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

// Closed shapes get their fill first and the outline on top, centred on the edge, so an outline 2
// wide reaches 1 outward and 1 inward. Lines work the other way round, with the outline beneath.
Mesh TessellateShape(const Shape& shape, float density) {
    Mesh m;
    std::vector<Vec2> outline;
    Vec2 center = shape.center;
    bool fan = true;
    switch (shape.kind) {
        case ShapeKind::Polygon:
            outline = Dedupe(shape.points, true);
            // A polygon may be concave, so it cannot be filled as a fan around a centre.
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
            if (shape.hasOutline)
                m.Append(Stroke(shape.points, shape.width + 2 * shape.outlineWidth, shape.closed,
                                shape.roundCaps, shape.outlineColor, density));
            Color c = shape.fill.kind == FillKind::None ? Color::Clear() : shape.fill.color;
            Mesh line = Stroke(shape.points, shape.width, shape.closed, shape.roundCaps, c, density);
            if (shape.fill.kind == FillKind::Linear || shape.fill.kind == FillKind::Radial) {
                // The stroke is built in one colour and then recoloured from the vertex positions,
                // so a gradient is sampled at the stroke's own vertices and blended between them.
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
    if (shape.hasOutline && shape.outlineWidth > 0)
        m.Append(Stroke(outline, shape.outlineWidth, true, false, shape.outlineColor, density));
    return m;
}

}  // namespace tess

}  // namespace ls
