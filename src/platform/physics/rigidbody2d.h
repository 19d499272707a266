#pragma once
// Rigidbody2D: puts an object (and the colliders of its subtree) under the physics.
//
//   auto* rb = obj->AddComponent<Rigidbody2D>();
//   obj->AddComponent<CircleCollider2D>()->radius = 0.3f;
//   rb->AddForce({0, 400});                         // acts for one step: v += F / m * 0.02
//   rb->AddForce({5, 0}, ForceMode2D::Impulse);     // acts at once:      v += J / m
//
// After each physics step the body's position and rotation are written to the object; a transform
// changed by game code (SetPosition, SetRotation) moves the body before the next step, velocity
// kept. Units: world units, seconds, degrees. Gravity is Physics2D::gravity() x gravityScale.
// Deactivating the object takes the body out of the world (velocity kept for reactivation).
// Speeds are limited to 100 units/s (2 units per step), as in Box2D.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"

class b2Body;

namespace ls {

class Collider2D;
class PhysicsSystem;

enum class ForceMode2D {
    Force,    ///< spread over one physics step: velocity += force / mass x step
    Impulse,  ///< at once: velocity += impulse / mass
};

/// Values of Rigidbody2D::bodyType.
struct RigidbodyType2D {
    static constexpr int Dynamic = 0;    ///< moved by gravity, forces and contacts
    static constexpr int Kinematic = 1;  ///< moved only by its velocity and transform; pushes dynamic bodies
    static constexpr int Static = 2;     ///< never moves by itself
};

/// Bits of Rigidbody2D::constraints.
struct RigidbodyConstraints2D {
    static constexpr int None = 0;
    static constexpr int FreezePositionX = 1;
    static constexpr int FreezePositionY = 2;
    static constexpr int FreezePosition = 3;
    static constexpr int FreezeRotation = 4;
    static constexpr int FreezeAll = 7;
};

class Rigidbody2D : public Component {
  public:
    ~Rigidbody2D() override;

    // --- designer fields (read again before every physics step) --------------------------------
    int bodyType = RigidbodyType2D::Dynamic;  ///< RigidbodyType2D
    float mass = 1;                           ///< whatever the collider sizes; > 0
    float gravityScale = 1;
    float linearDrag = 0;  ///< velocity damping per second
    float angularDrag = 0.05f;
    int constraints = RigidbodyConstraints2D::None;  ///< RigidbodyConstraints2D bits
    bool simulated = true;    ///< false takes the body and its colliders out of the world
    bool continuous = false;  ///< swept collision against other moving bodies (fast projectiles)

    // --- state ------------------------------------------------------------------------------
    /// Linear velocity in units/s.
    Vec2 velocity() const;
    /// Sets the linear velocity now (ignored by static bodies).
    void SetVelocity(Vec2 v);
    /// Angular velocity in degrees/s, counter-clockwise.
    float angularVelocity() const;
    void SetAngularVelocity(float degreesPerSecond);
    /// Force (kept until the next step, then integrated once) or impulse (applied now). Dynamic
    /// bodies only.
    void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
    /// The body's world position and rotation (degrees) as the physics holds them.
    Vec2 position() const;
    float rotation() const;
    /// Moves the body to `target` during the next physics step, sweeping through what lies between
    /// (kinematic platforms and doors); the velocity is restored afterwards.
    void MovePosition(Vec2 target);
    bool isKinematic() const { return bodyType == RigidbodyType2D::Kinematic; }
    /// The colliders this body carries.
    const std::vector<Collider2D*>& attachedColliders() const { return colliders_; }

    void OnEnable() override;
    void OnDisable() override;

  private:
    friend class PhysicsSystem;
    b2Body* SyncedBody();  // the body with this component's fields pushed into it, or nullptr
    b2Body* body_ = nullptr;
    std::vector<Collider2D*> colliders_;
    Vec2 pendingVelocity_, pendingForce_;  // until the body exists
    float pendingAngular_ = 0;
    Vec2 lastPos_;  // transform as last written by or pushed to the physics
    float lastRot_ = 0;
    float lastAngle_ = 0;  // body angle (radians) last written to the object
    Vec2 moveTarget_;
    bool hasMoveTarget_ = false;
    float appliedMass_ = -1;
    int index_ = -1;  // slot in the physics system's list
    // per-step scratch for constraints and MovePosition
    Vec2 frozenPos_, savedVelocity_;
};

}  // namespace ls
