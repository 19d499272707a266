/*
 * Gives game code and scene data access to a body that the physics system owns. While body_ is
 * set, getters read Box2D directly and setters first push the component's fields into the world.
 * Without a body, velocity, spin and force wait in the pending members, and position calls go to
 * the object's transform. The loaders at the end check JSON values before storing them, and send
 * initial velocities through the same setters. Angles are degrees here and radians in Box2D.
 */
#include "platform/physics/rigidbody2d.h"

#include <algorithm>

#include "platform/core/registry.h"
#include "platform/physics/physics_internal.h"

namespace ls {

Rigidbody2D::~Rigidbody2D() {
    // A world reset already nulls body_ and sets index_ to -1, so after one there is nothing left
    // to unregister.
    if (body_ || index_ >= 0) PhysicsSystem::Install().ForgetRigidbody(this);
}

void Rigidbody2D::OnEnable() {
    PhysicsSystem::Install().RigidbodyEnabled(this);
}

void Rigidbody2D::OnDisable() {
    PhysicsSystem::Install().RigidbodyDisabled(this);
}

// Syncing first lets the callers' type checks see a bodyType changed just before the call. The
// flush can run game callbacks, so body_ is read again after it and may be null by then.
b2Body* Rigidbody2D::SyncedBody() {
    if (!body_) return nullptr;
    auto& sys = PhysicsSystem::Install();
    sys.SyncBody(this);
    sys.FlushEvents();
    return body_;
}

Vec2 Rigidbody2D::velocity() const {
    return body_ ? FromB2(body_->GetLinearVelocity()) : pendingVelocity_;
}

void Rigidbody2D::SetVelocity(Vec2 v) {
    if (b2Body* b = SyncedBody()) {
        if (b->GetType() != b2_staticBody) b->SetLinearVelocity(ToB2(v));
    } else if (bodyType != RigidbodyType2D::Static) {
        // Replaces the waiting velocity, whereas an impulse in AddForce adds to it.
        pendingVelocity_ = v;
    }
}

float Rigidbody2D::angularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * kRad2Deg : pendingAngular_;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    // Box2D would still turn a fixed-rotation body that is given a spin.
    if (constraints & RigidbodyConstraints2D::FreezeRotation) degreesPerSecond = 0;
    if (b2Body* b = SyncedBody()) {
        if (b->GetType() != b2_staticBody) b->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
    } else if (bodyType != RigidbodyType2D::Static) {
        pendingAngular_ = degreesPerSecond;
    }
}

void Rigidbody2D::AddForce(Vec2 force, ForceMode2D mode) {
    if (b2Body* b = SyncedBody()) {
        if (b->GetType() != b2_dynamicBody) return;
        if (mode == ForceMode2D::Force)
            b->ApplyForceToCenter(ToB2(force), true);
        else
            b->ApplyLinearImpulseToCenter(ToB2(force), true);
    } else if (bodyType == RigidbodyType2D::Dynamic) {
        // Forces add up unapplied, but an impulse becomes velocity at once with the present mass:
        // impulse 6 on mass 2 adds 3 units/s. The floor on mass keeps the division finite.
        if (mode == ForceMode2D::Force)
            pendingForce_ += force;
        else
            pendingVelocity_ += force / std::max(mass, 1e-4f);
    }
}

Vec2 Rigidbody2D::position() const {
    return body_ ? FromB2(body_->GetPosition()) : gameObject()->position();
}

float Rigidbody2D::rotation() const {
    return body_ ? body_->GetAngle() * kRad2Deg : gameObject()->rotation();
}

void Rigidbody2D::MovePosition(Vec2 target) {
    if (!body_) {
        gameObject()->SetPosition(target);
        return;
    }
    // A later call before the step replaces the target. The step turns the distance into a
    // velocity: 0.5 units in 0.02 s is 25 units/s. Static or disabled bodies drop the target
    // there.
    moveTarget_ = target;
    hasMoveTarget_ = true;
}

namespace {

void ReadBodyType(Rigidbody2D& rb, const Json& j, LoadContext& ctx) {
    if (j.is_string()) {
        auto s = j.get<std::string>();
        if (s == "Dynamic")
            rb.bodyType = RigidbodyType2D::Dynamic;
        else if (s == "Kinematic")
            rb.bodyType = RigidbodyType2D::Kinematic;
        else if (s == "Static")
            rb.bodyType = RigidbodyType2D::Static;
        else
            ctx.Fail("expected \"Dynamic\", \"Kinematic\", \"Static\" or 0..2, got \"" + s + "\"");
        return;
    }
    int t = 0;
    FieldCodec<int>::Read(j, t, ctx);
    if (t < 0 || t > 2)
        ctx.Fail("expected 0 (dynamic), 1 (kinematic) or 2 (static), got " + std::to_string(t));
    rb.bodyType = t;
}

// A float field that must be at least `min` (strictly above when `strict`).
std::function<void(Rigidbody2D&, const Json&, LoadContext&)> Bounded(float Rigidbody2D::*member, float min,
                                                                     bool strict) {
    return [member, min, strict](Rigidbody2D& rb, const Json& j, LoadContext& ctx) {
        float v = 0;
        FieldCodec<float>::Read(j, v, ctx);
        // The negated comparisons also reject NaN, which v <= min or v < min would let through.
        if (strict ? !(v > min) : !(v >= min))
            ctx.Fail(std::string("must be ") + (strict ? "above " : "at least ") + std::to_string(min) +
                     ", got " + j.dump());
        rb.*member = v;
    };
}

}  // namespace

LS_COMPONENT(Rigidbody2D) {
    t.Field("bodyType", ReadBodyType);
    t.Field("isKinematic", [](Rigidbody2D& rb, const Json& j, LoadContext& ctx) {
        bool k = false;
        FieldCodec<bool>::Read(j, k, ctx);
        // Shares bodyType with the field above, so false also turns a Static body Dynamic.
        rb.bodyType = k ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic;
    });
    t.Field("mass", Bounded(&Rigidbody2D::mass, 0, true));
    LS_FIELDS(Rigidbody2D, gravityScale);
    t.Field("linearDrag", Bounded(&Rigidbody2D::linearDrag, 0, false));
    t.Field("angularDrag", Bounded(&Rigidbody2D::angularDrag, 0, false));
    t.Field("constraints", [](Rigidbody2D& rb, const Json& j, LoadContext& ctx) {
        int c = 0;
        FieldCodec<int>::Read(j, c, ctx);
        // The bits combine by addition: 5 freezes x and rotation.
        if (c < 0 || c > RigidbodyConstraints2D::FreezeAll)
            ctx.Fail("expected bits 1 (freeze x), 2 (freeze y), 4 (freeze rotation): 0..7, got " +
                     std::to_string(c));
        rb.constraints = c;
    });
    LS_FIELDS(Rigidbody2D, simulated, continuous);
    t.Field("velocity", [](Rigidbody2D& rb, const Json& j, LoadContext& ctx) {
        Vec2 v;
        FieldCodec<Vec2>::Read(j, v, ctx);
        // With no body yet, this lands in pendingVelocity_, unless bodyType is already Static at
        // this moment.
        rb.SetVelocity(v);
    });
    t.Field("angularVelocity", [](Rigidbody2D& rb, const Json& j, LoadContext& ctx) {
        float v = 0;
        FieldCodec<float>::Read(j, v, ctx);
        // The setter stores 0 if constraints already holds FreezeRotation.
        rb.SetAngularVelocity(v);
    });
}

}  // namespace ls
