#pragma once
// PhysicsSystem: the Box2D world behind Rigidbody2D, the colliders and Physics2D.
//
// Each physics step of the engine (after FixedUpdate and the physics-step routines):
//   1. bodies retired since the last step are destroyed (never inside a Box2D callback);
//   2. fields, transforms moved by game code (teleports, kinematic and static objects), layers
//      and shapes are pushed into the world; frozen axes are noted;
//   3. Box2D steps 0.02 s (8 velocity, 3 position iterations);
//   4. frozen axes are put back and positions and rotations are written to the objects;
//   5. the trigger and collision callbacks gathered during the step are sent (Enter and Exit in
//      the order they happened, then Stay for every pair that touched before this step).
// Sleeping is off: a resting body still sees a trigger or a static collider that moves onto it.
#include <cstdint>
#include <memory>

#include "platform/core/engine.h"
#include "platform/core/math.h"

namespace ls {

class Rigidbody2D;
class Collider2D;

class PhysicsSystem final : public EngineSystem {
  public:
    static constexpr int kVelocityIterations = 8;
    static constexpr int kPositionIterations = 3;

    /// Creates the physics system and adds it to the engine; later calls return the same one.
    /// Components install it themselves when first used; the app calls it at start-up.
    static PhysicsSystem& Install();

    /// Gravity in units/s^2.
    Vec2 gravity() const;
    void SetGravity(Vec2 g);
    /// Pushes changed fields, transforms, layers and shapes into the world without stepping.
    void SyncTransforms();
    /// Pushes the fields of bodies and colliders added since the last step (queries do this, so
    /// code that adds a collider and then sets its size finds it at that size).
    void SyncFresh();
    /// Live Box2D bodies (rigidbodies plus one per static collider), for tests and tools.
    int bodyCount() const;
    /// Collider pairs touching now.
    int touchingPairCount() const;

    void OnPhysicsStep() override;
    void OnSceneUnload() override;
    void OnSceneLoaded() override;

    /// The world and the contact bookkeeping; defined inside the module (physics_internal.h).
    struct State;
    State& state() { return *s_; }

  private:
    friend class Rigidbody2D;
    friend class Collider2D;
    friend class Physics2D;
    class Listener;
    class Filter;

    PhysicsSystem();
    ~PhysicsSystem() override;
    void ResetWorld();

    // rigidbodies
    void RigidbodyEnabled(Rigidbody2D* rb);
    void RigidbodyDisabled(Rigidbody2D* rb);
    void ForgetRigidbody(Rigidbody2D* rb);
    void EnsureBody(Rigidbody2D* rb);
    void SyncBody(Rigidbody2D* rb);
    void ApplyMass(Rigidbody2D* rb);
    // colliders
    void ColliderEnabled(Collider2D* c);
    void ColliderDisabled(Collider2D* c);
    void ForgetCollider(Collider2D* c);
    void Attach(Collider2D* c);
    void Detach(Collider2D* c);
    void SyncCollider(Collider2D* c);
    void BuildFixtures(Collider2D* c, bool allowInPlace);
    void Refilter(Collider2D* c);
    void RefilterAll();
    // steps and callbacks
    void SyncBodyAndTransform(Rigidbody2D* rb);
    void SyncAll();
    void QueueStays();  // a Stay for every pair that touched before this step
    void FlushEvents();
    bool Touching(const Collider2D* a, const Collider2D* b) const;

    std::unique_ptr<State> s_;
};

}  // namespace ls
