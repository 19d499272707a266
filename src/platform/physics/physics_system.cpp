// The physics system and its step: the world made and reset, everything synced, Box2D stepped,
// bodies written back to their objects and the callbacks sent.
#include "platform/physics/physics_system.h"

#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/physics/physics_internal.h"

namespace ls {

PhysicsSystem& PhysicsSystem::Install() {
    // Never destroyed: components still alive when the program exits unregister from it.
    static PhysicsSystem* system = [] {
        auto* p = new PhysicsSystem();
        Engine::Get().AddSystem(p);
        return p;
    }();
    return *system;
}

PhysicsSystem::PhysicsSystem() : s_(std::make_unique<State>()) {
    s_->listener = std::make_unique<Listener>(*s_);
    s_->filter = std::make_unique<Filter>();
    ResetWorld();
}

PhysicsSystem::~PhysicsSystem() = default;

void PhysicsSystem::ResetWorld() {
    State& s = *s_;
    for (Rigidbody2D* rb : s.bodies) {
        rb->body_ = nullptr;
        rb->index_ = -1;
        rb->colliders_.clear();
    }
    for (Collider2D* c : s.colliders) {
        c->body_ = c->ownBody_ = nullptr;
        c->attached_ = nullptr;
        c->fixtures_.clear();
        c->chain_.clear();
        c->index_ = -1;
    }
    s.bodies.clear();
    s.colliders.clear();
    s.retired.clear();
    s.freshColliders.clear();
    s.freshBodies.clear();
    s.pairs.Clear();
    s.events.clear();
    s.stays.clear();
    s.statics.clear();
    s.staticsDirty = true;
    if (s.world) s.world->SetContactListener(nullptr);
    s.gravity = {0, -9.81f};
    s.world = std::make_unique<b2World>(ToB2(s.gravity));
    s.world->SetContactListener(s.listener.get());
    s.world->SetContactFilter(s.filter.get());
    s.world->SetAllowSleeping(false);
}

Vec2 PhysicsSystem::gravity() const {
    return s_->gravity;
}

void PhysicsSystem::SetGravity(Vec2 g) {
    s_->gravity = g;
    s_->world->SetGravity(ToB2(g));
}

int PhysicsSystem::bodyCount() const {
    return s_->world->GetBodyCount() - int(s_->retired.size());
}

int PhysicsSystem::touchingPairCount() const {
    return int(s_->pairs.size());
}

void PhysicsSystem::OnSceneUnload() {
    ResetWorld();
}

void PhysicsSystem::OnSceneLoaded() {
    const auto& settings = Engine::Get().sceneSettings();
    auto it = settings.find("gravity");
    if (it == settings.end()) return;
    if (it->is_number()) {
        SetGravity({0, it->get<float>()});
    } else if (it->is_array() && it->size() == 2 && (*it)[0].is_number() && (*it)[1].is_number()) {
        SetGravity({(*it)[0].get<float>(), (*it)[1].get<float>()});
    } else {
        throw ContentError(Engine::Get().activeScene().file +
                           ": settings > gravity: expected a number (y) or [x, y], got " + it->dump());
    }
}

// --- steps --------------------------------------------------------------------------------------

void PhysicsSystem::SyncAll() {
    State& s = *s_;
    s.freshBodies.clear();
    s.freshColliders.clear();
    for (size_t i = 0; i < s.bodies.size(); ++i) SyncBodyAndTransform(s.bodies[i]);
    // Memory bound in a crowd: the colliders and their objects lie apart on the heap, and every
    // one is looked at; the ones a few places ahead are fetched while this one is synced.
    for (size_t i = 0; i < s.colliders.size(); ++i) {
        if (i + 8 < s.colliders.size()) {
            const char* c = reinterpret_cast<const char*>(s.colliders[i + 8]);
            for (int line = 0; line < 5; ++line) __builtin_prefetch(c + 64 * line);
        }
        if (i + 4 < s.colliders.size()) {
            const char* o = reinterpret_cast<const char*>(s.colliders[i + 4]->gameObject());
            for (int line = 0; line < 3; ++line) __builtin_prefetch(o + 64 * line);
        }
        SyncCollider(s.colliders[i]);
    }
}

void PhysicsSystem::SyncFresh() {
    State& s = *s_;
    if (s.freshBodies.empty() && s.freshColliders.empty()) return;
    auto bodies = std::move(s.freshBodies);
    auto colliders = std::move(s.freshColliders);
    s.freshBodies.clear();
    s.freshColliders.clear();
    for (auto& h : bodies)
        if (Rigidbody2D* rb = h.Get(); rb && rb->body_) SyncBodyAndTransform(rb);
    for (auto& h : colliders)
        if (Collider2D* c = h.Get(); c && c->index_ >= 0) SyncCollider(c);
    s.freshBodies.clear();  // what these syncs re-attached is up to date
    s.freshColliders.clear();
    FlushEvents();
}

void PhysicsSystem::SyncTransforms() {
    SyncAll();
    FlushEvents();
}

void PhysicsSystem::OnPhysicsStep() {
    State& s = *s_;
    ++s.step;
    if (!s.retired.empty()) s.staticsDirty = true;
    for (b2Body* b : s.retired) s.world->DestroyBody(b);
    s.retired.clear();
    SyncAll();  // notes every collider's layer for the contact filter
    const uint64_t sent = s.dispatched;
    FlushEvents();

    const float h = Time::fixedDeltaTime();
    for (Rigidbody2D* rb : s.bodies) {
        b2Body* b = rb->body_;
        if (!b->IsEnabled() || b->GetType() == b2_staticBody) {
            rb->hasMoveTarget_ = false;
            continue;
        }
        int k = rb->constraints & RigidbodyConstraints2D::FreezePosition;
        if (k && b->GetType() == b2_dynamicBody) {
            // Box2D has no per-axis lock: zero the axis now and put the position back after.
            rb->frozenPos_ = FromB2(b->GetPosition());
            b2Vec2 v = b->GetLinearVelocity();
            if (k & RigidbodyConstraints2D::FreezePositionX) v.x = 0;
            if (k & RigidbodyConstraints2D::FreezePositionY) v.y = 0;
            b->SetLinearVelocity(v);
        }
        if (rb->hasMoveTarget_) {
            rb->savedVelocity_ = FromB2(b->GetLinearVelocity());
            b->SetLinearVelocity(ToB2((rb->moveTarget_ - FromB2(b->GetPosition())) * (1.0f / h)));
        }
    }

    // The contact filter reads the layers noted by the sync; a callback since may have moved an
    // object to another layer, and a pair met in the step sees each object's layer as it is now.
    if (s.dispatched != sent)
        for (Collider2D* c : s.colliders) NoteStepLayer(c->fixtures_, c->stepLayer_, c->gameObject()->layer);
    s.world->Step(h, kVelocityIterations, kPositionIterations);

    for (Rigidbody2D* rb : s.bodies) {
        b2Body* b = rb->body_;
        if (!b->IsEnabled() || b->GetType() == b2_staticBody) continue;
        if (rb->hasMoveTarget_) {
            rb->hasMoveTarget_ = false;
            b->SetTransform(ToB2(rb->moveTarget_), b->GetAngle());
            b->SetLinearVelocity(ToB2(rb->savedVelocity_));
        }
        int k = rb->constraints & RigidbodyConstraints2D::FreezePosition;
        if (k && b->GetType() == b2_dynamicBody) {
            b2Vec2 p = b->GetPosition(), v = b->GetLinearVelocity();
            if (k & RigidbodyConstraints2D::FreezePositionX) p.x = rb->frozenPos_.x, v.x = 0;
            if (k & RigidbodyConstraints2D::FreezePositionY) p.y = rb->frozenPos_.y, v.y = 0;
            if (p != b->GetPosition()) b->SetTransform(p, b->GetAngle());
            b->SetLinearVelocity(v);
        }
        GameObject* go = rb->gameObject();
        go->SetPosition(FromB2(b->GetPosition()));
        if (b->GetAngle() != rb->lastAngle_) {
            rb->lastAngle_ = b->GetAngle();
            go->SetRotation(b->GetAngle() * kRad2Deg);
        }
        rb->lastPos_ = go->position();
        rb->lastRot_ = go->rotation();
    }

    FlushEvents();
    QueueStays();
    FlushEvents();
}

}  // namespace ls
