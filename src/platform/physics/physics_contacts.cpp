// Contacts: Box2D's begin and end records turned into pairs, and the trigger and collision
// callbacks sent once it is safe.
#include <algorithm>

#include "platform/core/layers.h"
#include "platform/physics/physics_internal.h"

namespace ls {

namespace {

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

// Sends one callback to every component of the collider's object and of its rigidbody's object
// whose type gives that hook a body. Handles are re-read before each call: a callback may disable
// or destroy anything.
template <class F>
void SendToSide(const Handle<Collider2D>& selfH, const Handle<Rigidbody2D>& rbH,
                const Handle<Collider2D>& otherH, Component::Hook hook, F&& call) {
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
            if (c->Has(hook) && !c->IsDestroying()) call(c, other);
        }
    }
}

// An event about a pair, carrying the colliders and bodies as the pair has them.
ContactEvent PairEvent(ContactEventKind kind, const PairKey& key, const ContactPair& p) {
    ContactEvent e;
    e.kind = kind;
    e.key = key;
    e.pairId = p.id;
    e.a = p.a;
    e.b = p.b;
    e.rbA = p.rbA;
    e.rbB = p.rbB;
    e.trigger = p.trigger;
    return e;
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

// True when a component on either side (the colliders' objects and their bodies' objects) gives
// the hook a body: the others have nothing to hear.
bool AnyListens(const ContactEvent& e, Component::Hook hook) {
    auto listens = [hook](const GameObject* o) {
        if (o)
            for (auto& c : o->components())
                if (c->Has(hook)) return true;
        return false;
    };
    const Collider2D* a = e.a.Get();
    const Collider2D* b = e.b.Get();
    const Rigidbody2D* ra = e.rbA.Get();
    const Rigidbody2D* rb = e.rbB.Get();
    return listens(a->gameObject()) || listens(b->gameObject()) || (ra && listens(ra->gameObject())) ||
           (rb && listens(rb->gameObject()));
}

void Dispatch(PhysicsSystem::State& s, ContactEvent& e) {
    if (!e.a.Get() || !e.b.Get()) return;
    // Every touching pair hears Stay every step; most have no one listening.
    if (e.kind == ContactEventKind::Stay &&
        !AnyListens(e, e.trigger ? Component::kTriggerStay : Component::kCollisionStay))
        return;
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
    // The callbacks of Enter, Stay and Exit, in the order of ContactEventKind.
    static void (Component::*const kTriggerCalls[])(Collider2D*) = {
        &Component::OnTriggerEnter2D, &Component::OnTriggerStay2D, &Component::OnTriggerExit2D};
    static void (Component::*const kCollisionCalls[])(const Collision2D&) = {
        &Component::OnCollisionEnter2D, &Component::OnCollisionStay2D, &Component::OnCollisionExit2D};
    static const Component::Hook kTriggerHooks[] = {Component::kTriggerEnter, Component::kTriggerStay,
                                                    Component::kTriggerExit};
    static const Component::Hook kCollisionHooks[] = {Component::kCollisionEnter, Component::kCollisionStay,
                                                      Component::kCollisionExit};
    const size_t kind = static_cast<size_t>(e.kind);
    if (e.trigger) {
        auto fn = kTriggerCalls[kind];
        auto call = [fn](Component* c, Collider2D* other) { (c->*fn)(other); };
        SendToSide(e.a, e.rbA, e.b, kTriggerHooks[kind], call);
        SendToSide(e.b, e.rbB, e.a, kTriggerHooks[kind], call);
        return;
    }
    for (int side = 0; side < 2; ++side) {
        const Handle<Collider2D>& selfH = side == 0 ? e.a : e.b;
        const Handle<Collider2D>& otherH = side == 0 ? e.b : e.a;
        if (!selfH.Get() || !otherH.Get()) return;
        Collision2D k = MakeCollision(selfH.Get(), otherH.Get(), e, side == 0);
        auto fn = kCollisionCalls[kind];
        SendToSide(selfH, side == 0 ? e.rbA : e.rbB, otherH, kCollisionHooks[kind],
                   [&](Component* c, Collider2D*) { (c->*fn)(k); });
    }
}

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
    ContactEvent e = PairEvent(ContactEventKind::Enter, key, p);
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
    if (s_.quietExits == 0) s_.events.push_back(PairEvent(ContactEventKind::Exit, key, it->second));
    s_.pairs.erase(it);
}

bool PhysicsSystem::Filter::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    // Called only inside the world's step, where every listed collider has its layer noted.
    Collider2D* ca = ColliderOf(a);
    Collider2D* cb = ColliderOf(b);
    if (!ca || !cb) return false;
    return Layers::Collide(ca->stepLayer_, cb->stepLayer_);
}

bool PhysicsSystem::Touching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b) return false;
    PairKey key{std::min(a->serial(), b->serial()), std::max(a->serial(), b->serial())};
    return s_->pairs.count(key) > 0;
}

void PhysicsSystem::QueueStays() {
    State& s = *s_;
    for (auto& [key, p] : s.pairs)
        if (p.enterStep < s.step) s.events.push_back(PairEvent(ContactEventKind::Stay, key, p));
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
