/*
 * Supplies the planar geometry behind the colliders: composing transforms, measuring signed area,
 * building hulls and splitting outlines into convex polygons. ConvexPieces ties most of it
 * together: it cleans the outline, makes it counter-clockwise and cuts an already convex one into
 * a fan. Of the others, an outline that crosses itself is replaced by its hull, and the rest are
 * clipped into triangles that are merged again while they stay convex. The helpers for turns and
 * triangles rely on that counter-clockwise order.
 */
#include "platform/physics/geometry2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"

namespace ls {

namespace {

float Cross(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}
// Twice the signed area of triangle o, a, b: positive for a left turn, negative for a right turn,
// zero on a line. (0,0), (1,0), (0,1) gives 1.
float Cross3(Vec2 o, Vec2 a, Vec2 b) {
    return Cross(a - o, b - o);
}

// Cosine and sine of an angle in radians. Almost every object stands unturned, and cos(±0) = 1,
// sin(±0) = ±0 exactly, so that case skips the library calls with the same result.
void CosSin(float r, float& c, float& s) {
    if (r == 0) {
        c = 1;
        s = r;
        return;
    }
    c = std::cos(r);
    s = std::sin(r);
}

bool NearF(float a, float b, float tol) {
    // The tolerance is absolute near zero and grows with a: a tol of 1e-4 allows 1e-4 at a = 0 and
    // 1e-3 at a = 9.
    return std::fabs(a - b) <= tol * (1 + std::fabs(a));
}

// True when each segment's ends lie strictly on opposite sides of the other. Touching ends and
// collinear overlap give a zero and do not count.
bool SegmentsCross(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    float d1 = Cross3(c, d, a), d2 = Cross3(c, d, b), d3 = Cross3(a, b, c), d4 = Cross3(a, b, d);
    return ((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0));
}

bool IsSimple(const std::vector<Vec2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        for (size_t j = i + 1; j < n; ++j) {
            if (j == i + 1 || (i == 0 && j == n - 1)) continue;  // neighbours share a corner
            if (SegmentsCross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n])) return false;
        }
    return true;
}

// Drops repeated and collinear corners of a counter-clockwise outline.
std::vector<Vec2> Tidy(std::vector<Vec2> p) {
    bool changed = true;
    // Removing a corner gives its neighbours a new angle, so the scan starts over after each
    // removal. In (0,0), (1,0), (2,0), (2,2), (0,2) the corner (1,0) goes and four remain.
    while (changed && p.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < p.size() && p.size() >= 3; ++i) {
            size_t n = p.size();
            Vec2 prev = p[(i + n - 1) % n], cur = p[i], next = p[(i + 1) % n];
            // Dividing the cross product by both lengths would give the sine of the turn, so this
            // test does not depend on the outline's size.
            float scale = (cur - prev).Length() * (next - cur).Length();
            if ((cur - prev).SqrLength() < 1e-12f ||
                std::fabs(Cross(cur - prev, next - cur)) <= 1e-6f * scale) {
                p.erase(p.begin() + long(i));
                changed = true;
                break;
            }
        }
    }
    return p.size() >= 3 ? p : std::vector<Vec2>{};
}

// Cuts a convex outline into pieces that all share corner 0. Ten corners with a maximum of 8 give
// 0, 1 to 7 and then 0, 7, 8, 9. maxCorners must be at least 3, or i would not advance.
std::vector<std::vector<Vec2>> FanSplit(const std::vector<Vec2>& p, int maxCorners) {
    std::vector<std::vector<Vec2>> out;
    if (int(p.size()) <= maxCorners) {
        out.push_back(p);
        return out;
    }
    size_t n = p.size(), i = 1;
    while (i < n - 1) {
        size_t end = std::min(i + size_t(maxCorners) - 2, n - 1);
        std::vector<Vec2> piece{p[0]};
        for (size_t k = i; k <= end; ++k) piece.push_back(p[k]);
        out.push_back(std::move(piece));
        i = end;
    }
    return out;
}

bool InTriangle(Vec2 q, Vec2 a, Vec2 b, Vec2 c) {
    // Points on the border count as inside; the triangle must be counter-clockwise.
    return Cross3(a, b, q) >= 0 && Cross3(b, c, q) >= 0 && Cross3(c, a, q) >= 0;
}

bool ConvexLoop(const std::vector<Vec2>& p) {
    size_t n = p.size();
    for (size_t i = 0; i < n; ++i)
        if (Cross3(p[i], p[(i + 1) % n], p[(i + 2) % n]) < -1e-7f) return false;
    return true;
}

}  // namespace

// The product applies o first and then this transform, so o's translation is turned and scaled
// before t is added.
Affine2 Affine2::operator*(const Affine2& o) const {
    auto lin = [this](Vec2 v) { return Vec2{col0.x * v.x + col1.x * v.y, col0.y * v.x + col1.y * v.y}; };
    Affine2 r;
    r.col0 = lin(o.col0);
    r.col1 = lin(o.col1);
    r.t = lin(o.t) + t;
    return r;
}

Affine2 Affine2::Pose(Vec2 position, float deg) {
    float c, s;
    CosSin(deg * kDeg2Rad, c, s);
    Affine2 a;
    a.col0 = {c, s};
    a.col1 = {-s, c};
    a.t = position;
    return a;
}

Affine2 Affine2::InversePose(Vec2 position, float deg) {
    float c, s;
    CosSin(deg * kDeg2Rad, c, s);
    Affine2 a;
    a.col0 = {c, -s};
    a.col1 = {s, c};
    // The inverse rotation is the transpose, and the position has to go through it before being
    // negated. For position (2, 0) and 90 degrees this is about (0, 2), which brings (2, 0) back
    // to the origin.
    a.t = {-(c * position.x + s * position.y), -(-s * position.x + c * position.y)};
    return a;
}

bool Affine2::Near(const Affine2& o) const {
    // Sub-millimetre drift from re-reading a transform every step is not a change of shape.
    constexpr float kLin = 1e-4f, kPos = 1e-3f;
    return NearF(col0.x, o.col0.x, kLin) && NearF(col0.y, o.col0.y, kLin) && NearF(col1.x, o.col1.x, kLin) &&
           NearF(col1.y, o.col1.y, kLin) && std::fabs(t.x - o.t.x) <= kPos && std::fabs(t.y - o.t.y) <= kPos;
}

Affine2 WorldAffine(const GameObject* obj) {
    float c, s;
    CosSin(obj->localRotation * kDeg2Rad, c, s);
    Affine2 local;
    local.col0 = {c * obj->localScale.x, s * obj->localScale.x};
    local.col1 = {-s * obj->localScale.y, c * obj->localScale.y};
    local.t = obj->localPosition;
    // Scale acts first, then rotation, then position, and the parent's transform goes on the left.
    // Keeping full columns preserves the shear that a scaled parent gives a turned child.
    return obj->parent() ? WorldAffine(obj->parent()) * local : local;
}

// Twice the area, positive for counter-clockwise corners: a unit square gives 2. An empty list
// gives 0.
float SignedArea2(const std::vector<Vec2>& pts) {
    float a = 0;
    for (size_t i = 0, n = pts.size(); i < n; ++i) a += Cross(pts[i], pts[(i + 1) % n]);
    return a;
}

// Counter-clockwise hull by a sweep over sorted points. With weld 0 the strict comparison removes
// nothing here; exact duplicates then fall out in the sweep, where their turn is zero.
std::vector<Vec2> ConvexHull(std::vector<Vec2> pts, float weld) {
    std::vector<Vec2> welded;
    for (Vec2 p : pts) {
        bool dup = false;
        for (Vec2 q : welded)
            if ((p - q).SqrLength() < weld * weld) dup = true;
        if (!dup) welded.push_back(p);
    }
    if (welded.size() < 3) return {};
    std::sort(welded.begin(), welded.end(),
              [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    std::vector<Vec2> hull(2 * welded.size());
    size_t k = 0;
    // Lower chain, left to right: a corner that does not turn left is popped before the next point
    // is added.
    for (size_t i = 0; i < welded.size(); ++i) {
        while (k >= 2 && Cross3(hull[k - 2], hull[k - 1], welded[i]) <= 0) --k;
        hull[k++] = welded[i];
    }
    // Upper chain, right to left, starting one before the last point, which already ends the lower
    // chain. The limit k + 1 keeps the pops from eating into the lower chain.
    for (size_t i = welded.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && Cross3(hull[k - 2], hull[k - 1], welded[i]) <= 0) --k;
        hull[k++] = welded[i];
    }
    // The sweep ends on the point it began with, so the repeat is cut off.
    hull.resize(k - 1);
    // Box2D refuses slivers; so do we, rather than let it substitute a unit box.
    if (hull.size() < 3 || SignedArea2(hull) < 2e-6f) return {};
    return hull;
}

std::vector<std::vector<Vec2>> ConvexPieces(const std::vector<Vec2>& outline, int maxCorners) {
    std::vector<Vec2> p;
    for (Vec2 v : outline)
        if (p.empty() || (v - p.back()).SqrLength() > 1e-12f) p.push_back(v);
    while (p.size() > 1 && (p.front() - p.back()).SqrLength() <= 1e-12f) p.pop_back();
    // SignedArea2 is doubled, so this refuses areas below 1e-6.
    if (p.size() < 3 || std::fabs(SignedArea2(p)) < 2e-6f) return {};
    if (SignedArea2(p) < 0) std::reverse(p.begin(), p.end());
    p = Tidy(p);
    if (p.empty()) return {};
    if (ConvexLoop(p)) return FanSplit(p, maxCorners);
    if (!IsSimple(p)) {
        auto hull = ConvexHull(p, 0);
        return hull.empty() ? std::vector<std::vector<Vec2>>{} : FanSplit(hull, maxCorners);
    }

    // Ear clipping into triangles (index lists), then merging neighbours while they stay convex.
    std::vector<int> ring(p.size());
    for (size_t i = 0; i < p.size(); ++i) ring[i] = int(i);
    std::vector<std::vector<int>> pieces;
    // Each round cuts off one corner whose triangle holds no other corner, so n corners end as n -
    // 2 triangles.
    while (ring.size() > 3) {
        bool clipped = false;
        for (size_t i = 0; i < ring.size() && !clipped; ++i) {
            size_t n = ring.size();
            int a = ring[(i + n - 1) % n], b = ring[i], c = ring[(i + 1) % n];
            // A reflex or flat corner cannot be an ear.
            if (Cross3(p[a], p[b], p[c]) <= 0) continue;
            bool blocked = false;
            for (int q : ring)
                if (q != a && q != b && q != c && InTriangle(p[q], p[a], p[b], p[c])) blocked = true;
            if (blocked) continue;
            pieces.push_back({a, b, c});
            ring.erase(ring.begin() + long(i));
            clipped = true;
        }
        // Rounding can leave no ear to clip; the hull then stands in for the whole outline,
        // filling its hollows.
        if (!clipped) {
            auto hull = ConvexHull(p, 0);
            return hull.empty() ? std::vector<std::vector<Vec2>>{} : FanSplit(hull, maxCorners);
        }
    }
    pieces.push_back(ring);

    auto toPoints = [&](const std::vector<int>& idx) {
        std::vector<Vec2> v;
        for (int i : idx) v.push_back(p[i]);
        return v;
    };
    bool merged = true;
    // Every merge removes one piece and restarts the scan, so the loop ends.
    while (merged) {
        merged = false;
        for (size_t x = 0; x < pieces.size() && !merged; ++x)
            for (size_t y = x + 1; y < pieces.size() && !merged; ++y) {
                auto& A = pieces[x];
                auto& B = pieces[y];
                for (size_t ia = 0; ia < A.size() && !merged; ++ia) {
                    int u = A[ia], v = A[(ia + 1) % A.size()];
                    for (size_t ib = 0; ib < B.size(); ++ib) {
                        // Both pieces run counter-clockwise, so an edge they share appears as u, v
                        // in one and v, u in the other.
                        if (B[ib] != v || B[(ib + 1) % B.size()] != u) continue;
                        std::vector<int> m;
                        // Takes all of A from v round to u, then B without those two. A = {0, 1,
                        // 2} and B = {0, 2, 3} share edge 2-0 and give {0, 1, 2, 3}.
                        for (size_t k = 0; k < A.size(); ++k) m.push_back(A[(ia + 1 + k) % A.size()]);
                        for (size_t k = 2; k < B.size(); ++k) m.push_back(B[(ib + k) % B.size()]);
                        if (int(m.size()) <= maxCorners && ConvexLoop(toPoints(m))) {
                            A = m;
                            // y is greater than x, so erasing it leaves A in place; B must not be
                            // used after this.
                            pieces.erase(pieces.begin() + long(y));
                            merged = true;
                        }
                        break;
                    }
                }
            }
    }
    std::vector<std::vector<Vec2>> out;
    for (auto& idx : pieces) out.push_back(toPoints(idx));
    return out;
}

}  // namespace ls
