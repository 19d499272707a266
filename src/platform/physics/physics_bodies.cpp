// Rigidbodies: their Box2D bodies made, kept in step with the designer's fields, and retired.
#include <algorithm>
#include <cassert>

#include "platform/physics/physics2d.h"
#include "platform/physics/physics_internal.h"

namespace ls {

namespace {

b2BodyType BodyTypeOf(int t) {
    return t == RigidbodyType2D::Kinematic ? b2_kinematicBody
           : t == RigidbodyType2D::Static  ? b2_staticBody
                                           : b2_dynamicBody;
}

bool WantEnabled(const Rigidbody2D* rb) {
    return rb->isActiveAndEnabled() && rb->simulated;
}

}  // namespace

// --- rigidbodies --------------------------------------------------------------------------------

void PhysicsSystem::EnsureBody(Rigidbody2D* rb) {
    if (rb->body_) return;
    State& s = *s_;
    assert(!s.world->IsLocked());
    GameObject* go = rb->gameObject();
    b2BodyDef bd;
    bd.type = BodyTypeOf(rb->bodyType);
    bd.position = ToB2(go->position());
    bd.angle = go->rotation() * kDeg2Rad;
    // A static body must not move, so a velocity set before the body existed is dropped for it;
    // the pending values are cleared below either way.
    if (bd.type != b2_staticBody) {
        bd.linearVelocity = ToB2(rb->pendingVelocity_);
        bd.angularVelocity = rb->pendingAngular_ * kDeg2Rad;
    }
    bd.linearDamping = std::max(0.0f, rb->linearDrag);
    bd.angularDamping = std::max(0.0f, rb->angularDrag);
    bd.gravityScale = rb->gravityScale;
    bd.fixedRotation = (rb->constraints & RigidbodyConstraints2D::FreezeRotation) != 0;
    bd.bullet = rb->continuous;
    // Box2D's setters for damping and gravity scale do not wake a sleeping body. With sleep off,
    // what SyncBody changes counts from the next step.
    bd.allowSleep = false;
    bd.enabled = WantEnabled(rb);
    bd.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = s.world->CreateBody(&bd);
    s.TouchStatic(rb->body_);
    // Remembers the transform the body was built from, so SyncBodyAndTransform teleports it only
    // when the object's transform differs.
    rb->lastPos_ = go->position();
    rb->lastRot_ = go->rotation();
    rb->lastAngle_ = bd.angle;
    rb->index_ = int(s.bodies.size());
    s.bodies.push_back(rb);
    s.freshBodies.push_back(rb);
    if (rb->pendingForce_.x != 0 || rb->pendingForce_.y != 0)
        rb->body_->ApplyForceToCenter(ToB2(rb->pendingForce_), true);
    rb->pendingVelocity_ = rb->pendingForce_ = {};
    rb->pendingAngular_ = 0;
    ApplyMass(rb);
}

void PhysicsSystem::ApplyMass(Rigidbody2D* rb) {
    b2Body* b = rb->body_;
    if (!b) return;
    // Recorded unclamped and for every body type, so the comparison in SyncBody settles even for a
    // mass of 0 or a static body.
    rb->appliedMass_ = rb->mass;
    if (b->GetType() != b2_dynamicBody) return;
    // Designers give the mass; the shapes only place the centre and spread the inertia.
    float mass = std::max(rb->mass, 1e-4f);
    float total = 0, inertia = 0;
    b2Vec2 center(0, 0);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
        if (f->GetDensity() <= 0) continue;
        b2MassData md;
        f->GetMassData(&md);
        total += md.mass;
        center += md.mass * md.center;
        inertia += md.I;
    }
    b2MassData out;
    out.mass = mass;
    // With mass 8 and fixtures of mass 1 at (0, 0) and 3 at (2, 0), total is 4, the centre is
    // (1.5, 0) and the summed inertia is doubled. The inertia is about the body's origin, as
    // SetMassData expects.
    if (total > 0) {
        out.center = (1.0f / total) * center;
        out.I = inertia * (mass / total);
    } else {
        // Reached when no fixture has density, as for a body EnsureBody has just made.
        out.center.SetZero();
        out.I = 0.1f * mass;
    }
    b->SetMassData(&out);
}

void PhysicsSystem::SyncBody(Rigidbody2D* rb) {
    b2Body* b = rb->body_;
    if (!b) return;
    b2BodyType t = BodyTypeOf(rb->bodyType);
    if (b->GetType() != t) {
        s_->staticsDirty = true;
        b->SetType(t);
        if (t == b2_staticBody) {
            b->SetLinearVelocity({0, 0});
            b->SetAngularVelocity(0);
        }
        // SetType recomputes the mass from the fixtures' densities, so the designer's mass is put
        // back. SetFixedRotation below needs the same.
        ApplyMass(rb);
    }
    if (b->GetGravityScale() != rb->gravityScale) b->SetGravityScale(rb->gravityScale);
    // Clamped before comparing, so a drag of -1 matches the stored 0 and is not set again on each
    // sync.
    float ld = std::max(0.0f, rb->linearDrag), ad = std::max(0.0f, rb->angularDrag);
    if (b->GetLinearDamping() != ld) b->SetLinearDamping(ld);
    if (b->GetAngularDamping() != ad) b->SetAngularDamping(ad);
    bool fixedRot = (rb->constraints & RigidbodyConstraints2D::FreezeRotation) != 0;
    if (b->IsFixedRotation() != fixedRot) {
        b->SetFixedRotation(fixedRot);
        ApplyMass(rb);
    }
    if (rb->mass != rb->appliedMass_) ApplyMass(rb);
    if (b->IsBullet() != rb->continuous) b->SetBullet(rb->continuous);
    bool want = WantEnabled(rb);
    if (b->IsEnabled() != want) {
        s_->TouchStatic(b);
        // Switching a body off destroys its contacts at once, so EndContact runs inside this call
        // and may queue Exit events.
        b->SetEnabled(want);
    }
}

void PhysicsSystem::RigidbodyEnabled(Rigidbody2D* rb) {
    EnsureBody(rb);
    SyncBody(rb);
    // Colliders below that were static, or carried by a body further up, now belong here.
    for (Collider2D* c : rb->gameObject()->GetComponentsInChildren<Collider2D>()) {
        if (c->index_ < 0 || c->attached_ == rb || FindAttached(c->gameObject()) != rb) continue;
        Detach(c);
        Attach(c);
    }
    // Sent last, because callbacks can change or destroy the objects the loop above works on.
    FlushEvents();
}

void PhysicsSystem::RigidbodyDisabled(Rigidbody2D* rb) {
    if (!rb->body_) return;
    QuietExits quiet(*s_, !Physics2D::callbacksOnDisable);
    if (rb->IsDestroying()) {
        // A copy, since detaching changes which colliders the body carries.
        auto carried = rb->colliders_;
        for (Collider2D* c : carried) Detach(c);
        ForgetRigidbody(rb);
        // Colliders that stay in the world fall to a body further up, or become static.
        for (Collider2D* c : carried)
            if (c->index_ >= 0 && c->isActiveAndEnabled() && !c->gameObject()->IsDestroying()) Attach(c);
    } else {
        // When the rigidbody is disabled but not destroyed, its body stays and is switched off,
        // ready for RigidbodyEnabled.
        SyncBody(rb);
    }
    FlushEvents();
}

void PhysicsSystem::ForgetRigidbody(Rigidbody2D* rb) {
    State& s = *s_;
    if (rb->body_) {
        auto carried = rb->colliders_;
        for (Collider2D* c : carried) Detach(c);
        b2Body* b = rb->body_;
        rb->body_ = nullptr;
        s.TouchStatic(b);
        b->SetEnabled(false);
        Silence(b);
        s.retired.push_back(b);
    }
    RemoveIndexed(s.bodies, rb, &Rigidbody2D::index_);
}

void PhysicsSystem::SyncBodyAndTransform(Rigidbody2D* rb) {
    SyncBody(rb);
    // Game code moved the object: the body follows (a teleport; the velocity stays).
    GameObject* go = rb->gameObject();
    Vec2 p = go->position();
    float r = go->rotation();
    // Compared with the object's own last values, not Box2D's angle, because degrees turned into
    // radians and back need not match exactly. A turn from 0 to 90 degrees sets the body to about
    // 1.571.
    if (p != rb->lastPos_ || r != rb->lastRot_) {
        s_->TouchStatic(rb->body_);
        rb->body_->SetTransform(ToB2(p), r * kDeg2Rad);
        rb->lastPos_ = p;
        rb->lastRot_ = r;
        rb->lastAngle_ = r * kDeg2Rad;
    }
}

}  // namespace ls
