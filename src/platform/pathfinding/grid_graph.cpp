/*
 * Turns a list of obstacle shapes into a grid of per-cell entry costs and answers position queries
 * on it. Each shape is checked and reduced to a circle or convex hull with a growth distance, then
 * tested against the cells its bounds cover. The hits land in three layers, blocked, forced open
 * and costly, which are combined only after the last shape, so the order of shapes does not
 * matter. A final pass works out the weights, reading the layers and the cells below. Building,
 * regional rebuilding and single-cell edits all end by taking a new revision number.
 */
#include "platform/pathfinding/grid_graph.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>

#include "platform/core/log.h"

namespace ls {

// ---- Shape factories ------------------------------------------------------------------------

ObstacleShape ObstacleShape::Box(Rect r, std::string label) {
    // Rect holds the min corner and size, while shapes store centre and half extents: x 1, y 2, w
    // 4, h 2 becomes centre (3, 3) with half extents (2, 1).
    return BoxAt({r.x + r.w * 0.5f, r.y + r.h * 0.5f}, {r.w * 0.5f, r.h * 0.5f}, std::move(label));
}

// The factories accept values unchecked; Prepare rejects bad ones when the shape is rasterised,
// where it can name the shape's index.
ObstacleShape ObstacleShape::BoxAt(Vec2 center, Vec2 halfExtents, std::string label) {
    ObstacleShape s;
    s.kind = Kind::Box;
    s.center = center;
    s.halfExtents = halfExtents;
    s.label = std::move(label);
    return s;
}

ObstacleShape ObstacleShape::RotatedBox(Vec2 center, Vec2 halfExtents, float angleDeg, std::string label) {
    ObstacleShape s = BoxAt(center, halfExtents, std::move(label));
    s.kind = Kind::RotatedBox;
    s.angleDeg = angleDeg;
    return s;
}

ObstacleShape ObstacleShape::Circle(Vec2 center, float radius, std::string label) {
    ObstacleShape s;
    s.kind = Kind::Circle;
    s.center = center;
    s.radius = radius;
    s.label = std::move(label);
    return s;
}

// The points may come in any winding and may repeat, because Prepare passes them through
// ConvexHull.
ObstacleShape ObstacleShape::Polygon(std::vector<Vec2> points, std::string label) {
    ObstacleShape s;
    s.kind = Kind::Polygon;
    s.points = std::move(points);
    s.label = std::move(label);
    return s;
}

// Equal end points are accepted: the hull collapses to one point, which still marks the cells near
// it.
ObstacleShape ObstacleShape::Segment(Vec2 a, Vec2 b, std::string label) {
    ObstacleShape s;
    s.kind = Kind::Segment;
    s.points = {a, b};
    s.label = std::move(label);
    return s;
}

// Works on a copy, so the original keeps its role and one shape can serve in both.
ObstacleShape ObstacleShape::AsPassage() const {
    ObstacleShape s = *this;
    s.role = Role::Passage;
    return s;
}

// stepCost is stored as given; a value outside the permitted range throws later, in Prepare.
ObstacleShape ObstacleShape::AsCostly(int stepCost) const {
    ObstacleShape s = *this;
    s.role = Role::Costly;
    s.cost = stepCost;
    return s;
}

namespace {

// ---- Geometry -------------------------------------------------------------------------------

struct Box2 {
    float minX, minY, maxX, maxY;
};

// A shape reduced to what rasterising needs: a circle, or a convex hull of 1..n points (one point
// or two are degenerate shapes and get a thin skin so that they still mark the cells they cross).
struct Prepared {
    bool isCircle = false;
    Vec2 center;
    float radius = 0;
    std::vector<Vec2> hull;  // counter-clockwise
    float inflate = 0;       // distance at which a cell counts as touched
    // Already grown by inflate, so it can be used directly to cull shapes and to pick candidate
    // cells.
    Box2 bounds{};
    ObstacleShape::Role role = ObstacleShape::Role::Solid;
    // Stays 1 unless the role is Costly, and is read for that role only.
    uint8_t cost = 1;
};

using grid::Finite;

// Positive when b lies left of the line from o to a, negative when right, 0 when collinear. For o
// (0, 0), a (1, 0), b (0, 1) it gives 1. The hull and overlap tests both rely on this sign.
float Cross(Vec2 o, Vec2 a, Vec2 b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
}

// Andrew's monotone chain; drops collinear points.
std::vector<Vec2> ConvexHull(std::vector<Vec2> pts) {
    std::sort(pts.begin(), pts.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    // Duplicates must go before the size check, so that a polygon of repeated points is treated as
    // the point or segment it really is.
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 3) return pts;
    // Room for the lower and upper chains together; k is the number of entries in use.
    std::vector<Vec2> hull(pts.size() * 2);
    size_t k = 0;
    // Lower chain, left to right. A point that does not make a left turn is popped, which leaves
    // the chain counter-clockwise.
    for (size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // Upper chain, right to left. The bound t stops the popping from eating into the finished
    // lower chain.
    for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
        hull[k++] = pts[i - 1];
    }
    // The upper chain ends on the starting point again, so that last copy is dropped.
    hull.resize(k - 1);
    if (hull.size() < 3) {
        // All collinear: keep the two extremes as a segment.
        return {pts.front(), pts.back()};
    }
    return hull;
}

// Each axis contributes only the amount by which the point lies outside, so a point inside gives
// 0. For a box from 0 to 1 on both axes, (3, 0.5) gives dx 2, dy 0 and a result of 4.
float PointBoxDistSq(Vec2 p, const Box2& b) {
    float dx = std::max({b.minX - p.x, 0.0f, p.x - b.maxX});
    float dy = std::max({b.minY - p.y, 0.0f, p.y - b.maxY});
    return dx * dx + dy * dy;
}

float PointSegmentDistSq(Vec2 p, Vec2 a, Vec2 b) {
    Vec2 ab = b - a;
    float len = ab.SqrLength();
    // len is the squared length, which is what the projection divides by. A zero-length segment
    // takes t = 0 and so measures to a, avoiding a division by zero.
    float t = len > 0 ? Clamp01(Vec2::Dot(p - a, ab) / len) : 0.0f;
    return (a + ab * t - p).SqrLength();
}

// Liang-Barsky clip: does the segment a-b touch the box?
bool SegmentHitsBox(Vec2 a, Vec2 b, const Box2& box) {
    // The part of the segment still inside all sides tested so far, as fractions of the way from a
    // to b.
    float t0 = 0, t1 = 1;
    Vec2 d = b - a;
    const float p[4] = {-d.x, d.x, -d.y, d.y};
    const float q[4] = {a.x - box.minX, box.maxX - a.x, a.y - box.minY, box.maxY - a.y};
    for (int i = 0; i < 4; ++i) {
        if (p[i] == 0) {
            // The segment runs parallel to this side, so it is either wholly beyond it or not
            // limited by it.
            if (q[i] < 0) return false;
        } else {
            // A negative p enters through this side and raises t0; a positive one leaves and
            // lowers t1. From (-1, 0.5) to (3, 0.5) against a box from 0 to 1, entry is at 0.25
            // and exit at 0.5, so the segment hits.
            float t = q[i] / p[i];
            if (p[i] < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
            if (t0 > t1) return false;
        }
    }
    return true;
}

// Separating-axis test of a convex counter-clockwise polygon (3+ points) against a box.
bool PolygonOverlapsBox(const std::vector<Vec2>& poly, const Box2& box) {
    float pminX = poly[0].x, pmaxX = poly[0].x, pminY = poly[0].y, pmaxY = poly[0].y;
    for (Vec2 v : poly) {
        pminX = std::min(pminX, v.x);
        pmaxX = std::max(pmaxX, v.x);
        pminY = std::min(pminY, v.y);
        pmaxY = std::max(pmaxY, v.y);
    }
    // These are the box's own two axes. The comparisons are strict, so shapes that merely touch go
    // on to the edge tests.
    if (pmaxX < box.minX || pminX > box.maxX || pmaxY < box.minY || pminY > box.maxY) return false;
    const Vec2 corners[4] = {
        {box.minX, box.minY}, {box.maxX, box.minY}, {box.maxX, box.maxY}, {box.minX, box.maxY}};
    // The remaining axes are the polygon's edge normals. This depends on the counter-clockwise
    // order from ConvexHull: with clockwise points, the interior would count as outside.
    for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        // The box lies wholly outside this edge when every corner is on its right.
        bool allOutside = true;
        for (Vec2 c : corners) {
            if (Cross(a, b, c) >= 0) {
                allOutside = false;
                break;
            }
        }
        if (allOutside) return false;
    }
    return true;
}

// Does the shape come within its inflate distance of the box?
bool Touches(const Prepared& s, const Box2& box) {
    if (s.isCircle) {
        // Comparing squared distances avoids a square root, and a box exactly at the combined
        // radius counts as touched.
        float r = s.radius + s.inflate;
        return PointBoxDistSq(s.center, box) <= r * r;
    }
    const float r2 = s.inflate * s.inflate;
    const auto& h = s.hull;
    if (h.size() == 1) return PointBoxDistSq(h[0], box) <= r2;
    if (h.size() == 2) {
        if (SegmentHitsBox(h[0], h[1], box)) return true;
    } else if (PolygonOverlapsBox(h, box)) {
        return true;
    }
    // Without growth only a real overlap counts, and that has just been ruled out.
    if (s.inflate <= 0) return false;
    // Disjoint convex sets: the gap is between a vertex of one and an edge of the other.
    for (Vec2 v : h) {
        if (PointBoxDistSq(v, box) <= r2) return true;
    }
    const Vec2 corners[4] = {
        {box.minX, box.minY}, {box.maxX, box.minY}, {box.maxX, box.maxY}, {box.minX, box.maxY}};
    // A two-point hull has a single edge; wrapping round would test the same edge again backwards.
    const size_t edges = h.size() == 2 ? 1 : h.size();
    for (size_t i = 0; i < edges; ++i) {
        for (Vec2 c : corners) {
            if (PointSegmentDistSq(c, h[i], h[(i + 1) % h.size()]) <= r2) return true;
        }
    }
    return false;
}

// Never returns, so the checks in Prepare need no else branch. The message reads like: path grid:
// obstacle 3 "crate": box size is negative.
[[noreturn]] void BadShape(size_t index, const ObstacleShape& s, const std::string& what) {
    std::string name = s.label.empty() ? "" : " \"" + s.label + "\"";
    throw ContentError("path grid: obstacle " + std::to_string(index) + name + ": " + what);
}

// Throws on the first bad value it finds and touches no grid state, which lets Rasterise validate
// the entire list before changing any cell.
Prepared Prepare(size_t index, const ObstacleShape& s, float erosion, float skin) {
    Prepared p;
    p.role = s.role;
    if (s.role == ObstacleShape::Role::Costly) {
        if (s.cost < 1 || s.cost > GridGraph::kMaxWeight)
            BadShape(index, s, "cost must be 1.." + std::to_string(GridGraph::kMaxWeight));
        // The range check above guarantees that the value fits in a byte.
        p.cost = static_cast<uint8_t>(s.cost);
    } else if (s.role != ObstacleShape::Role::Solid && s.role != ObstacleShape::Role::Passage) {
        BadShape(index, s, "unknown role");
    }
    // Passages open what they overlap; growing them by the agent radius would open cells beside
    // the ladder that the walls are meant to close.
    const float grow = s.role == ObstacleShape::Role::Passage ? 0.0f : erosion;
    switch (s.kind) {
        case ObstacleShape::Kind::Circle:
            if (!Finite(s.center) || !Finite(s.radius)) BadShape(index, s, "circle has a non-finite value");
            if (s.radius < 0) BadShape(index, s, "circle radius is negative");
            p.isCircle = true;
            p.center = s.center;
            p.radius = s.radius;
            // A circle of radius 0 is a point, so it gets the skin that thin hulls get below.
            p.inflate = grow + (s.radius == 0 ? skin : 0.0f);
            p.bounds = {s.center.x - s.radius, s.center.y - s.radius, s.center.x + s.radius,
                        s.center.y + s.radius};
            break;
        case ObstacleShape::Kind::Box:
        case ObstacleShape::Kind::RotatedBox: {
            if (!Finite(s.center) || !Finite(s.halfExtents) || !Finite(s.angleDeg))
                BadShape(index, s, "box has a non-finite value");
            if (s.halfExtents.x < 0 || s.halfExtents.y < 0) BadShape(index, s, "box size is negative");
            // A plain Box ignores angleDeg, even if one was set.
            float angle = s.kind == ObstacleShape::Kind::RotatedBox ? s.angleDeg * kDeg2Rad : 0.0f;
            float c = std::cos(angle), sn = std::sin(angle);
            // The half extents as rotated vectors; adding and subtracting them gives the four
            // corners. If one extent is 0 the corners coincide in pairs and the hull becomes a
            // segment, and if both are 0 it becomes a point.
            Vec2 ax{c * s.halfExtents.x, sn * s.halfExtents.x};
            Vec2 ay{-sn * s.halfExtents.y, c * s.halfExtents.y};
            p.hull =
                ConvexHull({s.center - ax - ay, s.center + ax - ay, s.center + ax + ay, s.center - ax + ay});
            break;
        }
        case ObstacleShape::Kind::Polygon:
            if (s.points.size() < 3) BadShape(index, s, "polygon needs at least 3 points");
            for (Vec2 v : s.points)
                if (!Finite(v)) BadShape(index, s, "polygon has a non-finite point");
            p.hull = ConvexHull(s.points);
            break;
        case ObstacleShape::Kind::Segment:
            if (s.points.size() != 2) BadShape(index, s, "segment needs exactly 2 points");
            if (!Finite(s.points[0]) || !Finite(s.points[1]))
                BadShape(index, s, "segment has a non-finite point");
            p.hull = ConvexHull(s.points);
            break;
        default:
            BadShape(index, s, "unknown shape kind");
    }
    if (!p.isCircle) {
        // Fewer than three hull points means no area, whichever kind of shape it came from,
        // including a polygon whose points are all collinear.
        p.inflate = grow + (p.hull.size() < 3 ? skin : 0.0f);
        p.bounds = {p.hull[0].x, p.hull[0].y, p.hull[0].x, p.hull[0].y};
        for (Vec2 v : p.hull) {
            p.bounds.minX = std::min(p.bounds.minX, v.x);
            p.bounds.minY = std::min(p.bounds.minY, v.y);
            p.bounds.maxX = std::max(p.bounds.maxX, v.x);
            p.bounds.maxY = std::max(p.bounds.maxY, v.y);
        }
    }
    p.bounds.minX -= p.inflate;
    p.bounds.minY -= p.inflate;
    p.bounds.maxX += p.inflate;
    p.bounds.maxY += p.inflate;
    return p;
}

// Revisions are unique across all grids, so a grid replaced by assignment never looks unchanged
// to a search that started on the old one.
uint64_t NextRevision() {
    // Counting starts at 1 because a default-constructed grid holds revision 0. The counter is
    // atomic, so grids built on different threads still get distinct numbers.
    static std::atomic<uint64_t> next{1};
    return next++;
}

// Cell column or row containing a world coordinate, clamped to [0, n - 1] (NaN gives 0).
int CellIndex(float world, float origin, float cell, int n) {
    float f = std::floor((world - origin) / cell);
    if (!(f >= 0)) return 0;
    // Both limits are compared as floats before the cast, since converting a float beyond the
    // range of int is undefined.
    if (f >= static_cast<float>(n - 1)) return n - 1;
    return static_cast<int>(f);
}

}  // namespace

// ---- GridGraph ------------------------------------------------------------------------------

GridGraph::GridGraph(const GridSettings& settings) : settings_(settings) {
    const auto& s = settings;
    // Must come first: comparisons with NaN are false, so a NaN cell size would slip through the
    // checks that follow.
    if (!Finite(s.origin) || !Finite(s.cellSize) || !Finite(s.collisionDiameter) || !Finite(s.supportDepth))
        throw ContentError("path grid: settings have a non-finite value");
    if (s.cellSize <= 0) throw ContentError("path grid: cellSize must be positive");
    // The product is taken in 64 bits because 65536 x 65536 would overflow an int. Past this
    // check, CellCount() and every cell index fit in an int.
    if (s.width <= 0 || s.height <= 0 || static_cast<int64_t>(s.width) * s.height > kMaxCells)
        throw ContentError("path grid: size " + std::to_string(s.width) + " x " + std::to_string(s.height) +
                           " must be at least 1 x 1 and at most " + std::to_string(kMaxCells) + " cells");
    if (s.collisionDiameter < 0) throw ContentError("path grid: collisionDiameter is negative");
    if (s.supportDepth < 0) throw ContentError("path grid: supportDepth is negative");
    if (s.unsupportedWeight < 1 || s.unsupportedWeight > kMaxWeight)
        throw ContentError("path grid: unsupportedWeight must be 1.." + std::to_string(kMaxWeight));
    weights_.assign(CellCount(), 1);
    passage_.assign(CellCount(), 0);
    cost_.assign(CellCount(), 1);
    // Even a grid without obstacles may hold weights above 1, as cells too high above the bottom
    // edge count as air.
    RecomputeWeights(0, 0, Width() - 1, Height() - 1);
    revision_ = NextRevision();
}

void GridGraph::Build(std::span<const ObstacleShape> shapes) {
    // A default-constructed grid ignores the call: the shapes are not validated and the revision
    // stays the same.
    if (CellCount() == 0) return;
    Rasterise(0, 0, Width() - 1, Height() - 1, shapes);
}

void GridGraph::RebuildRegion(Rect area, std::span<const ObstacleShape> shapes) {
    if (CellCount() == 0) return;
    // CellIndex turns NaN into 0, so without this check a bad area would quietly rebuild the wrong
    // cells.
    if (!Finite(area.x) || !Finite(area.y) || !Finite(area.w) || !Finite(area.h))
        throw ContentError("path grid: rebuild area has a non-finite value");
    // A shape changed inside the area can reach cells up to its inflate distance away.
    const float cs = settings_.cellSize;
    // Half the diameter is how far a solid or costly shape grows; the extra cell covers the skin
    // and rounding at cell borders. With a diameter of 0.6 and cells of 0.25, the reach is 0.55.
    const float reach = settings_.collisionDiameter * 0.5f + cs;
    const Vec2 o = settings_.origin;
    int x0 = CellIndex(area.x - reach, o.x, cs, Width());
    int y0 = CellIndex(area.y - reach, o.y, cs, Height());
    int x1 = CellIndex(area.x + area.w + reach, o.x, cs, Width());
    int y1 = CellIndex(area.y + area.h + reach, o.y, cs, Height());
    Rasterise(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), shapes);
}

// The cell range is inclusive at both ends and must lie within the grid. Cells in it are rebuilt
// from the shapes alone, so the list has to hold every shape that reaches them, not just the
// changed ones.
void GridGraph::Rasterise(int x0, int y0, int x1, int y1, std::span<const ObstacleShape> shapes) {
    const float cs = settings_.cellSize;
    const float eps = cs * 1e-3f;
    // Cells are tested shrunk by eps, so a box lying exactly on grid lines does not block the
    // neighbouring row; zero-area shapes get a skin of twice that so they block what they lie on.
    const float skin = 2 * eps;
    const float erosion = settings_.collisionDiameter * 0.5f;
    std::vector<Prepared> prepared;
    prepared.reserve(shapes.size());
    const Vec2 o = settings_.origin;
    const Box2 region{o.x + x0 * cs, o.y + y0 * cs, o.x + (x1 + 1) * cs, o.y + (y1 + 1) * cs};
    for (size_t i = 0; i < shapes.size(); ++i) {
        Prepared p = Prepare(i, shapes[i], erosion, skin);  // validates every shape, used or not
        if (p.bounds.maxX < region.minX || p.bounds.minX > region.maxX || p.bounds.maxY < region.minY ||
            p.bounds.minY > region.maxY)
            continue;
        prepared.push_back(std::move(p));
    }
    const int w = Width();
    // The first write to the grid. A malformed shape has already thrown by now, so the old
    // contents survive that error.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            weights_[y * w + x] = 1;
            passage_[y * w + x] = 0;
            cost_[y * w + x] = 1;
        }
    // Blocked cells are collected apart, indexed relative to the region, because a passage later
    // in the list may still open them.
    std::vector<uint8_t> solid(static_cast<size_t>(x1 - x0 + 1) * (y1 - y0 + 1), 0);
    const int rw = x1 - x0 + 1;
    for (const Prepared& p : prepared) {
        // CellIndex clamps, so a shape beyond the grid can yield border cells it never reaches.
        // These are only candidates; Touches decides.
        int cx0 = std::max(x0, CellIndex(p.bounds.minX, o.x, cs, w));
        int cy0 = std::max(y0, CellIndex(p.bounds.minY, o.y, cs, Height()));
        int cx1 = std::min(x1, CellIndex(p.bounds.maxX, o.x, cs, w));
        int cy1 = std::min(y1, CellIndex(p.bounds.maxY, o.y, cs, Height()));
        for (int y = cy0; y <= cy1; ++y) {
            for (int x = cx0; x <= cx1; ++x) {
                // With origin 0 and cells of 0.25, row 1 ends at 0.49975 and row 2 starts at
                // 0.50025. A box with its top at 0.5 and no growth leaves row 2 free, while a flat
                // segment at 0.5 with its skin of 0.0005 marks both rows.
                const Box2 cell{o.x + x * cs + eps, o.y + y * cs + eps, o.x + (x + 1) * cs - eps,
                                o.y + (y + 1) * cs - eps};
                if (!Touches(p, cell)) continue;
                const int i = y * w + x;
                switch (p.role) {
                    case ObstacleShape::Role::Passage:
                        passage_[i] = 1;
                        break;
                    case ObstacleShape::Role::Costly:
                        // Overlapping costly shapes do not add up; the dearest one wins, whatever
                        // their order.
                        cost_[i] = std::max(cost_[i], p.cost);
                        break;
                    default:
                        solid[(y - y0) * rw + (x - x0)] = 1;
                        break;
                }
            }
        }
    }
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            if (solid[(y - y0) * rw + (x - x0)] && !passage_[y * w + x]) weights_[y * w + x] = 0;
    // Weights above the region depend on the cells inside it.
    const int depth = static_cast<int>(std::ceil(settings_.supportDepth / cs - 1e-4f));
    RecomputeWeights(x0, y0, x1, std::min(Height() - 1, y1 + depth));
    revision_ = NextRevision();
}

// Whether a cell is blocked is input here and is never changed; only the multipliers of open cells
// are rewritten. That makes the pass repeatable and independent of row order, even though it reads
// weights_ while writing it. passage_ and cost_ must be up to date first.
void GridGraph::RecomputeWeights(int x0, int y0, int x1, int y1) {
    const int depth = static_cast<int>(std::ceil(settings_.supportDepth / settings_.cellSize - 1e-4f));
    const uint8_t air = static_cast<uint8_t>(settings_.unsupportedWeight);
    const int w = Width();
    for (int y = y0; y <= y1; ++y) {
        for (int x = x0; x <= x1; ++x) {
            uint8_t& cell = weights_[y * w + x];
            if (cell == 0) continue;
            uint8_t base = 1;
            // A passage cell skips the air weight, so climbing a shaft costs no more than walking
            // a floor.
            if (!passage_[y * w + x] && depth > 0 && air > 1) {
                // The bottom edge of the grid counts as ground.
                bool supported = y - depth < 0;
                // Only blocked cells give support; a wall cell opened by a passage does not, nor
                // does a costly cell.
                for (int k = 1; k <= depth && !supported; ++k) supported = weights_[(y - k) * w + x] == 0;
                if (!supported) base = air;
            }
            // The larger value applies, not the product: air at 3 under a cost of 10 gives 10.
            cell = std::max(base, cost_[y * w + x]);
        }
    }
}

// Outside the grid nothing happens and the revision stays. The edit is not remembered as a shape,
// so the next rebuild covering this cell overwrites it.
void GridGraph::SetWalkable(GridCoord c, bool walkable) {
    if (!InBounds(c)) return;
    // The 1 is provisional: RecomputeWeights raises it if the cell turns out to be air. Clearing
    // the other two layers drops what earlier shapes left here.
    weights_[Index(c)] = walkable ? 1 : 0;
    passage_[Index(c)] = 0;
    cost_[Index(c)] = 1;
    const int depth = static_cast<int>(std::ceil(settings_.supportDepth / settings_.cellSize - 1e-4f));
    // Support is looked up straight down, so only this column can change, from the cell itself to
    // depth rows above it.
    RecomputeWeights(c.x, c.y, c.x, std::min(Height() - 1, c.y + depth));
    revision_ = NextRevision();
}

GridCoord GridGraph::CellAt(Vec2 world) const {
    const auto& s = settings_;
    return {CellIndex(world.x, s.origin.x, s.cellSize, s.width),
            CellIndex(world.y, s.origin.y, s.cellSize, s.height)};
}

// Does no bounds check, so cells outside the grid give points outside it. With origin 0 and cells
// of 0.25, cell (2, 0) has its centre at (0.625, 0.125).
Vec2 GridGraph::CellCenter(GridCoord c) const {
    const auto& s = settings_;
    return {s.origin.x + (c.x + 0.5f) * s.cellSize, s.origin.y + (c.y + 0.5f) * s.cellSize};
}

std::optional<GridCoord> GridGraph::NearestWalkable(Vec2 world, float maxDistance) const {
    if (CellCount() == 0 || !Finite(world)) return std::nullopt;
    const GridCoord start = CellAt(world);
    // Returned whatever maxDistance is, so a point far outside the grid still gets its border cell
    // if that is walkable.
    if (IsWalkable(start)) return start;
    // Written as a negation so that NaN is refused along with zero and negative distances.
    if (!(maxDistance > 0)) return std::nullopt;
    const float cs = settings_.cellSize;
    // Measure from the point projected onto the grid, so points just outside it still snap.
    const Vec2 o = settings_.origin;
    const Vec2 p{Clamp(world.x, o.x, o.x + Width() * cs), Clamp(world.y, o.y, o.y + Height() * cs)};
    // No cell is farther than this many rings from any start cell, so the search ends even with an
    // unlimited distance.
    const int maxRing = std::max(Width(), Height());
    std::optional<GridCoord> best;
    // Starts as the search limit and shrinks to the best distance found, so one comparison serves
    // both purposes.
    float bestD2 = maxDistance * maxDistance;
    auto consider = [&](GridCoord c) {
        // Rings may stick out past the grid; IsWalkable is false there, so those cells drop out
        // before any array access.
        if (!IsWalkable(c)) return;
        float d2 = (CellCenter(c) - p).SqrLength();
        // Ties go to the higher row (agents stand on top of things), then the lower column.
        if (d2 < bestD2 || (best && d2 == bestD2 && (c.y > best->y || (c.y == best->y && c.x < best->x))) ||
            (!best && d2 == bestD2)) {
            best = c;
            bestD2 = d2;
        }
    };
    for (int k = 1; k <= maxRing; ++k) {
        // Every cell of ring k is at least (k - 0.5) cells from the point.
        float ringMin = (k - 0.5f) * cs;
        // Strictly greater, so a ring that could still hold an equally near cell is searched and
        // the tie rule gets to see it.
        if (ringMin * ringMin > bestD2) break;
        for (int dx = -k; dx <= k; ++dx) {
            consider({start.x + dx, start.y - k});
            consider({start.x + dx, start.y + k});
        }
        // The rows above already took the corners, so the side columns leave them out and each
        // cell is considered once.
        for (int dy = -k + 1; dy <= k - 1; ++dy) {
            consider({start.x - k, start.y + dy});
            consider({start.x + k, start.y + dy});
        }
    }
    return best;
}

std::string GridGraph::ToString() const {
    std::string out;
    out.reserve(static_cast<size_t>(Width() + 1) * Height());
    // Row 0 is the bottom of the world, so rows are written from the highest down to make the text
    // look upright.
    for (int y = Height() - 1; y >= 0; --y) {
        for (int x = 0; x < Width(); ++x) {
            int w = weights_[y * Width() + x];
            out += w == 0 ? '#' : (w == 1 ? '.' : '~');
        }
        out += '\n';
    }
    return out;
}

}  // namespace ls
