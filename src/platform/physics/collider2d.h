#pragma once
// 2D colliders: the shapes that collide, that act as triggers and that queries find.
//
//   auto* box = obj->AddComponent<BoxCollider2D>();
//   box->size = {2, 1};        // world size = size x the object's scale (a flip mirrors it)
//   box->isTrigger = true;     // overlaps are reported, nothing is pushed
//
// A collider belongs to the nearest Rigidbody2D on its own object or an ancestor (so one body can
// carry the colliders of a whole object tree); without one it is static and follows its object's
// transform. Which layers collide is the collision matrix of Layers (see Physics2D). Changes to the
// public fields and to the object's transform and layer take effect at the next physics step (or at
// Physics2D::SyncTransforms); enabling and disabling take effect at once.
//
// Contact callbacks (OnTriggerEnter2D/Stay2D/Exit2D, OnCollisionEnter2D/Stay2D/Exit2D) go to every
// component of the collider's object and, when different, of its rigidbody's object - disabled
// components too, so one can switch itself on when touched. Per pair of colliders:
//   - Enter in the physics step in which they begin to touch (triggers: to overlap);
//   - Stay in every later step while they touch (not in the Enter step);
//   - Exit in the step they part; at once when one of them is disabled or its object deactivated;
//     and when one is destroyed, as the destruction takes effect at the end of the frame. Only the
//     side still in the world hears these (Physics2D::callbacksOnDisable turns them off).
// A contact needs at least one dynamic body: static and kinematic colliders do not report to each
// other. Turning round (a negative scale) or resizing reshapes a collider in place: no Exit/Enter.
#include <cstdint>
#include <span>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/physics/geometry2d.h"
#include "platform/physics/small_vec.h"

class b2Body;
class b2Fixture;

namespace ls {

class Rigidbody2D;
class PhysicsSystem;

/// An axis-aligned box in world units.
struct Bounds2D {
    Vec2 min, max;
    Vec2 center() const { return (min + max) * 0.5f; }
    Vec2 size() const { return max - min; }
    Vec2 extents() const { return (max - min) * 0.5f; }
    bool Contains(Vec2 p) const { return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y; }
};

/// One convex piece of a collider: a polygon (counter-clockwise corners), a circle or a segment.
struct ShapePiece2D {
    enum class Kind { Polygon, Circle, Segment };
    Kind kind = Kind::Polygon;
    std::vector<Vec2> points;  ///< Polygon corners, or the two ends of a Segment
    Vec2 center;               ///< Circle
    float radius = 0;          ///< Circle radius; Segment thickness
};

/// One point where two colliders touch, as seen by the receiver of the callback.
struct ContactPoint2D {
    Vec2 point;            ///< world position
    Vec2 normal;           ///< unit vector from the other collider towards the receiver's
    float separation = 0;  ///< negative while the shapes overlap
};

/// What OnCollisionEnter2D/Stay2D/Exit2D receive. Pointers are valid for the call (and, as every
/// destruction waits for the end of the frame, until then).
struct Collision2D {
    Collider2D* collider = nullptr;         ///< the other collider
    Collider2D* otherCollider = nullptr;    ///< the receiver's own collider
    Rigidbody2D* rigidbody = nullptr;       ///< the other collider's body; null for a static collider
    Rigidbody2D* otherRigidbody = nullptr;  ///< the receiver's body; null for a static collider
    GameObject* gameObject = nullptr;       ///< the other collider's object
    Vec2 relativeVelocity;                  ///< other body's velocity minus the receiver's, units/s
    /// Touching points (none on exit). Enter reports them as the shapes met, before the push.
    std::span<const ContactPoint2D> contacts() const { return {points, size_t(contactCount)}; }

    static constexpr int kMaxPoints = 4;
    ContactPoint2D points[kMaxPoints];
    int contactCount = 0;
};

/// Base of all colliders. Not added on its own: use the shape types below.
class Collider2D : public Component {
  public:
    Collider2D();
    ~Collider2D() override;

    // --- designer fields --------------------------------------------------------------------
    bool isTrigger = false;  ///< reports overlaps (OnTrigger*) instead of colliding
    Vec2 offset;             ///< shape centre in the object's local space
    float friction = 0.4f;   ///< Coulomb friction; pairs mix as sqrt(a * b)
    float bounciness = 0;    ///< restitution 0..1; pairs take the larger

    // --- queries ----------------------------------------------------------------------------
    /// The body this collider moves with, or nullptr for a static collider (also while disabled).
    Rigidbody2D* attachedRigidbody() const { return attached_; }
    /// World bounds of the shape as the physics holds it; an empty box at the object when the
    /// collider is disabled.
    Bounds2D bounds() const;
    /// Whether a world point lies inside the shape (segments contain no points).
    bool OverlapPoint(Vec2 world) const;
    /// Whether the two colliders touch (or overlap, for triggers) after the last physics step.
    bool IsTouching(const Collider2D* other) const;
    /// The shape in world space as the current transform gives it (for path grids and drawing).
    std::vector<ShapePiece2D> worldShapes() const;
    /// Creation order; queries return colliders in this order.
    uint64_t serial() const { return serial_; }

    void OnEnable() override;
    void OnDisable() override;

  protected:
    /// Appends the shape in the object's local space (offset included, before scale).
    virtual void BuildLocal(std::vector<ShapePiece2D>& out) const = 0;
    /// The numbers the local shape depends on; a change rebuilds the shape.
    using Key = SmallVec<float, 8>;
    /// Appends every number the local shape depends on.
    virtual void GeometryKey(Key& key) const = 0;

  private:
    friend class PhysicsSystem;
    std::vector<b2Fixture*> fixtures_;
    // Of a collider on its own static body: the local transforms along chain_ when its pose and
    // shape were last found in place (five numbers an object), if poseKnown_.
    std::vector<float> chainPose_;
    std::vector<ShapePiece2D> localPieces_;
    // What the sync of every step reads comes last, together, next to the shape's own fields.
    Rigidbody2D* attached_ = nullptr;       // body owner while attached to a rigidbody
    b2Body* body_ = nullptr;                // the body the fixtures live on
    b2Body* ownBody_ = nullptr;             // own static body when no rigidbody carries it
    SmallVec<const GameObject*, 4> chain_;  // object and ancestors at attach time (re-parent check)
    Key appliedKey_;
    Affine2 appliedAffine_;
    Vec2 lastPos_;
    float lastRot_ = 0;
    int appliedLayer_ = 0;
    int stepLayer_ = 0;  // the layer the contact filter reads from the fixtures (NoteStepLayer)
    float appliedFriction_ = 0, appliedBounciness_ = 0;
    bool appliedTrigger_ = false;
    bool poseKnown_ = false;
    int index_ = -1;  // slot in the physics system's list; -1 = not registered
    uint64_t serial_;
};

/// A box of `size` centred on `offset`.
class BoxCollider2D : public Collider2D {
  public:
    Vec2 size{1, 1};  ///< local size (before the object's scale)

  protected:
    void BuildLocal(std::vector<ShapePiece2D>& out) const override;
    void GeometryKey(Key& key) const override;
};

/// A circle of `radius` centred on `offset`; scaled by the larger of the object's |scale| axes.
class CircleCollider2D : public Collider2D {
  public:
    float radius = 0.5f;

  protected:
    void BuildLocal(std::vector<ShapePiece2D>& out) const override;
    void GeometryKey(Key& key) const override;
};

/// A closed outline (convex or not, either winding), split into convex pieces for the physics.
class PolygonCollider2D : public Collider2D {
  public:
    std::vector<Vec2> points{{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};

  protected:
    void BuildLocal(std::vector<ShapePiece2D>& out) const override;
    void GeometryKey(Key& key) const override;
};

/// An open line through `points`, solid from both sides (floors, walls, slopes).
class EdgeCollider2D : public Collider2D {
  public:
    std::vector<Vec2> points{{-0.5f, 0}, {0.5f, 0}};
    float edgeRadius = 0;  ///< thickness added round the line

  protected:
    void BuildLocal(std::vector<ShapePiece2D>& out) const override;
    void GeometryKey(Key& key) const override;
};

}  // namespace ls
