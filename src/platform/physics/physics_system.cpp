#include "platform/physics/physics_system.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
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

Rigidbody2D* FindAttached(const GameObject* go) {
    for (const GameObject* o = go; o; o = o->parent())
        if (auto* rb = o->GetComponent<Rigidbody2D>()) return rb;
    return nullptr;
}

// Fills the contact points of one Box2D contact into an event, normal from e.a towards e.b.
void AddContactPoints(ContactEvent& e, b2Contact* contact, bool aIsFixtureA) {
    const b2Manifold* m = contact->GetManifold();
    if (m->pointCount == 0) return;
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    if (e.count == 0) e.normal = aIsFixtureA ? FromB2(wm.normal) : -FromB2(wm.normal);
    for (int i = 0; i < m->pointCount && e.count < Collision2D::kMaxPoints; ++i) {
        e.points[e.count] = FromB2(wm.points[i]);
        e.separations[e.count] = wm.separations[i];
        ++e.count;
    }
}

// Body velocities of the event's two colliders, read from a contact.
void ContactVelocities(ContactEvent& e, b2Contact* contact, bool aIsFixtureA) {
    Vec2 va = FromB2(contact->GetFixtureA()->GetBody()->GetLinearVelocity());
    Vec2 vb = FromB2(contact->GetFixtureB()->GetBody()->GetLinearVelocity());
    e.velA = aIsFixtureA ? va : vb;
    e.velB = aIsFixtureA ? vb : va;
}

// Sends one callback to every component of the collider's object and of its rigidbody's object.
// Handles are re-read before each call: a callback may disable or destroy anything.
template <class F>
void SendToSide(const Handle<Collider2D>& selfH, const Handle<Rigidbody2D>& rbH,
                const Handle<Collider2D>& otherH, F&& call) {
    Collider2D* self = selfH.Get();
    if (!self) return;
    Rigidbody2D* rb = rbH.Get();
    Handle<GameObject> receivers[2] = {
        self->gameObject(), rb && rb->gameObject() != self->gameObject() ? rb->gameObject() : nullptr};
    for (auto& h : receivers) {
        for (size_t i = 0;; ++i) {
            GameObject* o = h.Get();
            Collider2D* other = otherH.Get();
            if (!o || !other || !selfH.Get() || !o->activeInHierarchy() || i >= o->components().size()) break;
            Component* c = o->components()[i].get();
            if (!c->IsDestroying()) call(c, other);
        }
    }
}

Collision2D MakeCollision(Collider2D* self, Collider2D* other, const ContactEvent& e, bool selfIsA) {
    Collision2D k;
    k.collider = other;
    k.otherCollider = self;
    k.rigidbody = (selfIsA ? e.rbB : e.rbA).Get();
    k.otherRigidbody = (selfIsA ? e.rbA : e.rbB).Get();
    k.gameObject = other->gameObject();
    Vec2 vSelf = selfIsA ? e.velA : e.velB, vOther = selfIsA ? e.velB : e.velA;
    k.relativeVelocity = vOther - vSelf;
    Vec2 n = selfIsA ? -e.normal : e.normal;  // towards the receiver
    k.contactCount = e.count;
    for (int i = 0; i < e.count; ++i) k.points[i] = {e.points[i], n, e.separations[i]};
    return k;
}

void Dispatch(PhysicsSystem::State& s, ContactEvent& e) {
    if (!e.a.Get() || !e.b.Get()) return;
    if (e.kind != ContactEventKind::Exit) {
        // A pair that ended (or ended and began again) since this was queued has had its news.
        auto it = s.pairs.find(e.key);
        if (it == s.pairs.end() || it->second.id != e.pairId) return;
        if (e.kind == ContactEventKind::Stay && !e.trigger) {
            for (b2Contact* c : it->second.contacts) {
                bool aIsA = ColliderOf(c->GetFixtureA()) == e.a.Get();
                if (e.count == 0) ContactVelocities(e, c, aIsA);
                AddContactPoints(e, c, aIsA);
            }
        }
    } else if (!e.trigger) {
        Rigidbody2D* ra = e.rbA.Get();
        Rigidbody2D* rb = e.rbB.Get();
        e.velA = ra ? ra->velocity() : Vec2{};
        e.velB = rb ? rb->velocity() : Vec2{};
    }
    if (e.trigger) {
        auto call = [&e](Component* c, Collider2D* other) {
            switch (e.kind) {
                case ContactEventKind::Enter:
                    c->OnTriggerEnter2D(other);
                    break;
                case ContactEventKind::Stay:
                    c->OnTriggerStay2D(other);
                    break;
                case ContactEventKind::Exit:
                    c->OnTriggerExit2D(other);
                    break;
            }
        };
        SendToSide(e.a, e.rbA, e.b, call);
        SendToSide(e.b, e.rbB, e.a, call);
        return;
    }
    for (int side = 0; side < 2; ++side) {
        const Handle<Collider2D>& selfH = side == 0 ? e.a : e.b;
        const Handle<Collider2D>& otherH = side == 0 ? e.b : e.a;
        if (!selfH.Get() || !otherH.Get()) return;
        Collision2D k = MakeCollision(selfH.Get(), otherH.Get(), e, side == 0);
        SendToSide(selfH, side == 0 ? e.rbA : e.rbB, otherH, [&](Component* c, Collider2D*) {
            switch (e.kind) {
                case ContactEventKind::Enter:
                    c->OnCollisionEnter2D(k);
                    break;
                case ContactEventKind::Stay:
                    c->OnCollisionStay2D(k);
                    break;
                case ContactEventKind::Exit:
                    c->OnCollisionExit2D(k);
                    break;
            }
        });
    }
}

}  // namespace

std::vector<ShapePiece2D> MapPieces(const std::vector<ShapePiece2D>& local, const Affine2& a) {
    std::vector<ShapePiece2D> out;
    float scale = std::max(a.col0.Length(), a.col1.Length());
    for (const auto& p : local) {
        ShapePiece2D m;
        m.kind = p.kind;
        switch (p.kind) {
            case ShapePiece2D::Kind::Polygon: {
                std::vector<Vec2> pts;
                for (Vec2 v : p.points) pts.push_back(a.Apply(v));
                m.points = ConvexHull(std::move(pts), b2_linearSlop);
                if (m.points.size() < 3) continue;
                break;
            }
            case ShapePiece2D::Kind::Circle:
                m.center = a.Apply(p.center);
                m.radius = p.radius * scale;
                if (!(m.radius > 0)) continue;
                break;
            case ShapePiece2D::Kind::Segment:
                m.points = {a.Apply(p.points[0]), a.Apply(p.points[1])};
                m.radius = p.radius * scale;
                if ((m.points[1] - m.points[0]).Length() < b2_linearSlop) continue;
                break;
        }
        out.push_back(std::move(m));
    }
    return out;
}

namespace {

b2Shape::Type B2TypeOf(ShapePiece2D::Kind k) {
    switch (k) {
        case ShapePiece2D::Kind::Polygon:
            return b2Shape::e_polygon;
        case ShapePiece2D::Kind::Circle:
            return b2Shape::e_circle;
        case ShapePiece2D::Kind::Segment:
            return b2Shape::e_edge;
    }
    return b2Shape::e_polygon;
}

// Writes a mapped piece into a Box2D shape of the matching type.
void WriteShape(b2Shape* shape, const ShapePiece2D& m) {
    switch (m.kind) {
        case ShapePiece2D::Kind::Polygon: {
            b2Vec2 v[b2_maxPolygonVertices];
            int n = int(std::min<size_t>(m.points.size(), b2_maxPolygonVertices));
            for (int i = 0; i < n; ++i) v[i] = ToB2(m.points[i]);
            static_cast<b2PolygonShape*>(shape)->Set(v, n);
            break;
        }
        case ShapePiece2D::Kind::Circle: {
            auto* c = static_cast<b2CircleShape*>(shape);
            c->m_p = ToB2(m.center);
            c->m_radius = m.radius;
            break;
        }
        case ShapePiece2D::Kind::Segment: {
            auto* e = static_cast<b2EdgeShape*>(shape);
            e->SetTwoSided(ToB2(m.points[0]), ToB2(m.points[1]));
            e->m_radius = b2_polygonRadius + m.radius;
            break;
        }
    }
}

Affine2 RelativeAffine(const Collider2D* c) {
    const GameObject* go = c->gameObject();
    const GameObject* owner = c->attachedRigidbody() ? c->attachedRigidbody()->gameObject() : go;
    return Affine2::InversePose(owner->position(), owner->rotation()) * WorldAffine(go);
}

// Keeps a disabled object's fixtures out of every callback until the body is destroyed.
void Silence(b2Body* b) {
    b->GetUserData().pointer = 0;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->GetUserData().pointer = 0;
}

struct QuietExits {
    PhysicsSystem::State& s;
    bool on;
    QuietExits(PhysicsSystem::State& st, bool quiet) : s(st), on(quiet) { s.quietExits += on; }
    ~QuietExits() { s.quietExits -= on; }
};

}  // namespace

// --- Box2D callbacks: record only; nothing of the game runs inside the step -----------------------

void PhysicsSystem::Listener::BeginContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb) return;
    bool aIsA = ca->serial() < cb->serial();
    Collider2D* lo = aIsA ? ca : cb;
    Collider2D* hi = aIsA ? cb : ca;
    PairKey key{lo->serial(), hi->serial()};
    auto [it, fresh] = s_.pairs.try_emplace(key);
    ContactPair& p = it->second;
    p.contacts.push_back(contact);
    if (!fresh) return;
    p.a = lo;
    p.b = hi;
    p.rbA = RigidbodyOf(aIsA ? contact->GetFixtureA() : contact->GetFixtureB());
    p.rbB = RigidbodyOf(aIsA ? contact->GetFixtureB() : contact->GetFixtureA());
    p.id = s_.nextPairId++;
    p.enterStep = s_.step;
    p.trigger = contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor();
    ContactEvent e;
    e.kind = ContactEventKind::Enter;
    e.key = key;
    e.pairId = p.id;
    e.a = p.a;
    e.b = p.b;
    e.rbA = p.rbA;
    e.rbB = p.rbB;
    e.trigger = p.trigger;
    if (!e.trigger) {
        ContactVelocities(e, contact, aIsA);
        AddContactPoints(e, contact, aIsA);
    }
    s_.events.push_back(e);
}

void PhysicsSystem::Listener::EndContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb) return;
    PairKey key{std::min(ca->serial(), cb->serial()), std::max(ca->serial(), cb->serial())};
    auto it = s_.pairs.find(key);
    if (it == s_.pairs.end()) return;
    auto& list = it->second.contacts;
    list.erase(std::remove(list.begin(), list.end(), contact), list.end());
    if (!list.empty()) return;
    if (s_.quietExits == 0) {
        ContactEvent e;
        e.kind = ContactEventKind::Exit;
        e.key = key;
        e.pairId = it->second.id;
        e.a = it->second.a;
        e.b = it->second.b;
        e.rbA = it->second.rbA;
        e.rbB = it->second.rbB;
        e.trigger = it->second.trigger;
        s_.events.push_back(e);
    }
    s_.pairs.erase(it);
}

bool PhysicsSystem::Filter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) return false;
    return Layers::Collide(ca->gameObject()->layer, cb->gameObject()->layer);
}

// --- the system ---------------------------------------------------------------------------------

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
    s.pairs.clear();
    s.events.clear();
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

bool PhysicsSystem::Touching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b) return false;
    PairKey key{std::min(a->serial(), b->serial()), std::max(a->serial(), b->serial())};
    return s_->pairs.count(key) > 0;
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
    if (bd.type != b2_staticBody) {
        bd.linearVelocity = ToB2(rb->pendingVelocity_);
        bd.angularVelocity = rb->pendingAngular_ * kDeg2Rad;
    }
    bd.linearDamping = std::max(0.0f, rb->linearDrag);
    bd.angularDamping = std::max(0.0f, rb->angularDrag);
    bd.gravityScale = rb->gravityScale;
    bd.fixedRotation = (rb->constraints & RigidbodyConstraints2D::FreezeRotation) != 0;
    bd.bullet = rb->continuous;
    bd.allowSleep = false;
    bd.enabled = WantEnabled(rb);
    bd.userData.pointer = reinterpret_cast<uintptr_t>(rb);
    rb->body_ = s.world->CreateBody(&bd);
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
    if (total > 0) {
        out.center = (1.0f / total) * center;
        out.I = inertia * (mass / total);
    } else {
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
        b->SetType(t);
        if (t == b2_staticBody) {
            b->SetLinearVelocity({0, 0});
            b->SetAngularVelocity(0);
        }
        ApplyMass(rb);
    }
    if (b->GetGravityScale() != rb->gravityScale) b->SetGravityScale(rb->gravityScale);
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
    if (b->IsEnabled() != want) b->SetEnabled(want);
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
    FlushEvents();
}

void PhysicsSystem::RigidbodyDisabled(Rigidbody2D* rb) {
    if (!rb->body_) return;
    QuietExits quiet(*s_, !Physics2D::callbacksOnDisable);
    if (rb->IsDestroying()) {
        auto carried = rb->colliders_;
        for (Collider2D* c : carried) Detach(c);
        ForgetRigidbody(rb);
        // Colliders that stay in the world fall to a body further up, or become static.
        for (Collider2D* c : carried)
            if (c->index_ >= 0 && c->isActiveAndEnabled() && !c->gameObject()->IsDestroying()) Attach(c);
    } else {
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
        b->SetEnabled(false);
        Silence(b);
        s.retired.push_back(b);
    }
    if (rb->index_ >= 0) {
        Rigidbody2D* last = s.bodies.back();
        s.bodies[size_t(rb->index_)] = last;
        last->index_ = rb->index_;
        s.bodies.pop_back();
        rb->index_ = -1;
    }
}

// --- colliders ----------------------------------------------------------------------------------

void PhysicsSystem::ColliderEnabled(Collider2D* c) {
    State& s = *s_;
    if (c->index_ < 0) {
        c->index_ = int(s.colliders.size());
        s.colliders.push_back(c);
    }
    if (!c->body_) Attach(c);
}

void PhysicsSystem::ColliderDisabled(Collider2D* c) {
    QuietExits quiet(*s_, !Physics2D::callbacksOnDisable);
    ForgetCollider(c);
    FlushEvents();
}

void PhysicsSystem::ForgetCollider(Collider2D* c) {
    State& s = *s_;
    if (c->body_) Detach(c);
    if (c->index_ >= 0) {
        Collider2D* last = s.colliders.back();
        s.colliders[size_t(c->index_)] = last;
        last->index_ = c->index_;
        s.colliders.pop_back();
        c->index_ = -1;
    }
}

void PhysicsSystem::Attach(Collider2D* c) {
    State& s = *s_;
    assert(!s.world->IsLocked());
    GameObject* go = c->gameObject();
    if (Rigidbody2D* rb = FindAttached(go)) {
        EnsureBody(rb);
        c->attached_ = rb;
        c->body_ = rb->body_;
        rb->colliders_.push_back(c);
    } else {
        b2BodyDef bd;
        bd.type = b2_staticBody;
        bd.position = ToB2(go->position());
        bd.angle = go->rotation() * kDeg2Rad;
        c->ownBody_ = c->body_ = s.world->CreateBody(&bd);
        c->lastPos_ = go->position();
        c->lastRot_ = go->rotation();
    }
    c->chain_.clear();
    for (const GameObject* o = go; o; o = o->parent()) c->chain_.push_back(o);
    c->appliedTrigger_ = c->isTrigger;
    c->appliedLayer_ = go->layer;
    c->appliedFriction_ = c->friction;
    c->appliedBounciness_ = c->bounciness;
    BuildFixtures(c, false);
    s.freshColliders.push_back(c);
}

void PhysicsSystem::Detach(Collider2D* c) {
    State& s = *s_;
    assert(!s.world->IsLocked());
    // Fixtures keep their collider while they go, so the contacts they end report an Exit.
    for (b2Fixture* f : c->fixtures_) c->body_->DestroyFixture(f);
    c->fixtures_.clear();
    if (Rigidbody2D* rb = c->attached_) {
        c->attached_ = nullptr;
        auto& list = rb->colliders_;
        list.erase(std::remove(list.begin(), list.end(), c), list.end());
        ApplyMass(rb);
    }
    if (c->ownBody_) {
        c->ownBody_->SetEnabled(false);
        Silence(c->ownBody_);
        s.retired.push_back(c->ownBody_);
        c->ownBody_ = nullptr;
    }
    c->body_ = nullptr;
    c->chain_.clear();
}

void PhysicsSystem::BuildFixtures(Collider2D* c, bool allowInPlace) {
    State& s = *s_;
    s.keyScratch.clear();
    c->GeometryKey(s.keyScratch);
    if (s.keyScratch != c->appliedKey_ || c->localPieces_.empty()) {
        c->appliedKey_ = s.keyScratch;
        c->localPieces_.clear();
        c->BuildLocal(c->localPieces_);
    }
    Affine2 rel = RelativeAffine(c);
    auto mapped = MapPieces(c->localPieces_, rel);
    c->appliedAffine_ = rel;

    bool same = allowInPlace && mapped.size() == c->fixtures_.size();
    for (size_t i = 0; same && i < mapped.size(); ++i)
        same = c->fixtures_[i]->GetType() == B2TypeOf(mapped[i].kind);
    if (same) {
        // Reshaping in place keeps the contacts, so a turn or a resize sends no Exit/Enter.
        for (size_t i = 0; i < mapped.size(); ++i) WriteShape(c->fixtures_[i]->GetShape(), mapped[i]);
        c->body_->SetTransform(c->body_->GetPosition(), c->body_->GetAngle());
    } else {
        for (b2Fixture* f : c->fixtures_) c->body_->DestroyFixture(f);
        c->fixtures_.clear();
        for (const auto& m : mapped) {
            b2PolygonShape poly;
            b2CircleShape circle;
            b2EdgeShape edge;
            b2Shape* shape = m.kind == ShapePiece2D::Kind::Polygon  ? static_cast<b2Shape*>(&poly)
                             : m.kind == ShapePiece2D::Kind::Circle ? static_cast<b2Shape*>(&circle)
                                                                    : static_cast<b2Shape*>(&edge);
            WriteShape(shape, m);
            b2FixtureDef fd;
            fd.shape = shape;
            fd.friction = std::max(0.0f, c->friction);
            fd.restitution = std::max(0.0f, c->bounciness);
            fd.density = c->isTrigger ? 0.0f : 1.0f;  // triggers do not move the centre of mass
            fd.isSensor = c->isTrigger;
            fd.userData.pointer = reinterpret_cast<uintptr_t>(c);
            c->fixtures_.push_back(c->body_->CreateFixture(&fd));
        }
    }
    if (c->attached_) ApplyMass(c->attached_);
}

void PhysicsSystem::Refilter(Collider2D* c) {
    for (b2Fixture* f : c->fixtures_) f->Refilter();
    c->appliedLayer_ = c->gameObject()->layer;
}

void PhysicsSystem::RefilterAll() {
    for (Collider2D* c : s_->colliders) Refilter(c);
}

void PhysicsSystem::SyncCollider(Collider2D* c) {
    GameObject* go = c->gameObject();
    if (!c->body_) {
        if (c->isActiveAndEnabled()) Attach(c);
        return;
    }
    // Re-parented (itself or an ancestor): it may belong to another body now.
    bool chainSame = true;
    size_t i = 0;
    for (const GameObject* o = go; o && chainSame; o = o->parent(), ++i)
        chainSame = i < c->chain_.size() && c->chain_[i] == o;
    if (!chainSame || i != c->chain_.size()) {
        if (FindAttached(go) != c->attached_ || c->isTrigger != c->appliedTrigger_) {
            Detach(c);
            Attach(c);
            return;
        }
        c->chain_.clear();
        for (const GameObject* o = go; o; o = o->parent()) c->chain_.push_back(o);
    }
    // A trigger that becomes solid (or back) is a different collider to the ones it touches.
    if (c->isTrigger != c->appliedTrigger_) {
        Detach(c);
        Attach(c);
        return;
    }
    if (c->ownBody_) {
        Vec2 p = go->position();
        float r = go->rotation();
        if (p != c->lastPos_ || r != c->lastRot_) {
            c->ownBody_->SetTransform(ToB2(p), r * kDeg2Rad);
            c->lastPos_ = p;
            c->lastRot_ = r;
        }
    }
    State& s = *s_;
    s.keyScratch.clear();
    c->GeometryKey(s.keyScratch);
    if (s.keyScratch != c->appliedKey_ || !RelativeAffine(c).Near(c->appliedAffine_)) BuildFixtures(c, true);
    if (c->friction != c->appliedFriction_ || c->bounciness != c->appliedBounciness_) {
        c->appliedFriction_ = c->friction;
        c->appliedBounciness_ = c->bounciness;
        for (b2Fixture* f : c->fixtures_) {
            f->SetFriction(std::max(0.0f, c->friction));
            f->SetRestitution(std::max(0.0f, c->bounciness));
        }
        for (b2ContactEdge* e = c->body_->GetContactList(); e; e = e->next) {
            e->contact->ResetFriction();
            e->contact->ResetRestitution();
        }
    }
    if (go->layer != c->appliedLayer_) Refilter(c);
}

// --- steps --------------------------------------------------------------------------------------

void PhysicsSystem::SyncBodyAndTransform(Rigidbody2D* rb) {
    SyncBody(rb);
    // Game code moved the object: the body follows (a teleport; the velocity stays).
    GameObject* go = rb->gameObject();
    Vec2 p = go->position();
    float r = go->rotation();
    if (p != rb->lastPos_ || r != rb->lastRot_) {
        rb->body_->SetTransform(ToB2(p), r * kDeg2Rad);
        rb->lastPos_ = p;
        rb->lastRot_ = r;
        rb->lastAngle_ = r * kDeg2Rad;
    }
}

void PhysicsSystem::SyncAll() {
    State& s = *s_;
    s.freshBodies.clear();
    s.freshColliders.clear();
    for (size_t i = 0; i < s.bodies.size(); ++i) SyncBodyAndTransform(s.bodies[i]);
    for (size_t i = 0; i < s.colliders.size(); ++i) SyncCollider(s.colliders[i]);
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
    for (b2Body* b : s.retired) s.world->DestroyBody(b);
    s.retired.clear();
    SyncAll();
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
    for (auto& [key, p] : s.pairs) {
        if (p.enterStep >= s.step) continue;
        ContactEvent e;
        e.kind = ContactEventKind::Stay;
        e.key = key;
        e.pairId = p.id;
        e.a = p.a;
        e.b = p.b;
        e.rbA = p.rbA;
        e.rbB = p.rbB;
        e.trigger = p.trigger;
        s.events.push_back(e);
    }
    FlushEvents();
}

void PhysicsSystem::FlushEvents() {
    State& s = *s_;
    if (s.dispatching) return;  // the running loop below picks up what callbacks add
    struct Guard {
        State& s;
        ~Guard() {
            s.events.clear();
            s.dispatching = false;
        }
    } guard{s};
    s.dispatching = true;
    for (size_t i = 0; i < s.events.size(); ++i) {
        ContactEvent e = s.events[i];  // a copy: callbacks may grow the list
        Dispatch(s, e);
    }
}

}  // namespace ls
