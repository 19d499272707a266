#pragma once
// Plane geometry the physics module needs around Box2D: affine maps between an object's local
// space and a body's frame, convex hulls that Box2D accepts, and the split of a concave outline
// into convex pieces of at most eight corners. Module-internal; game code does not include it.
#include <vector>

#include "platform/core/math.h"

namespace ls {

class GameObject;

/// A 2D affine map p -> M p + t, M given by its columns.
struct Affine2 {
    Vec2 col0{1, 0}, col1{0, 1}, t;

    Vec2 Apply(Vec2 p) const {
        return {col0.x * p.x + col1.x * p.y + t.x, col0.y * p.x + col1.y * p.y + t.y};
    }
    Affine2 operator*(const Affine2& o) const;
    /// Rotation by deg degrees about the origin, then translation.
    static Affine2 Pose(Vec2 position, float deg);
    /// The inverse of a pose (no scale): world -> pose-local.
    static Affine2 InversePose(Vec2 position, float deg);
    /// True when every entry differs by less than the tolerance the physics uses for "moved".
    bool Near(const Affine2& o) const;
    /// Determinant of the linear part; negative for a mirrored map.
    float Det() const { return col0.x * col1.y - col1.x * col0.y; }
};

/// Local-to-world map of an object, composed exactly as GameObject::TransformPoint does.
Affine2 WorldAffine(const GameObject* obj);

/// Twice the signed area of a closed outline (positive when counter-clockwise).
float SignedArea2(const std::vector<Vec2>& pts);

/// Convex hull, counter-clockwise, with points closer than `weld` merged and collinear points
/// dropped. Empty when fewer than three corners or almost no area remain.
std::vector<Vec2> ConvexHull(std::vector<Vec2> pts, float weld);

/// Splits a simple closed outline (either winding) into convex counter-clockwise pieces of at
/// most maxCorners corners. A self-crossing outline falls back to its convex hull. Empty for a
/// degenerate outline.
std::vector<std::vector<Vec2>> ConvexPieces(const std::vector<Vec2>& outline, int maxCorners);

}  // namespace ls
