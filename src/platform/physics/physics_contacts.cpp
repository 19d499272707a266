// Contacts: Box2D's begin and end records turned into pairs, and the trigger and collision
// callbacks sent once it is safe.
#include <algorithm>
#include <bit>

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

// Whether the physics calls c's `hook` with `other` now: its type gives the hook a body, it is not
// being destroyed, and for a trigger's Stay it would do something (HearsTriggerStay).
bool Calls(const Component* c, Component::Hook hook, const Collider2D* other) {
    return c->Has(hook) && !c->IsDestroying() &&
           (hook != Component::kTriggerStay || c->HearsTriggerStay(other));
}

// Sends one callback to every component of the collider's object and of its rigidbody's object
// whose type gives that hook a body. Handles are re-read before each call: a callback may disable
// or destroy anything.
//
// `heard` (bit 0: the collider's object, bit 1: its body's) may name the objects known to hear the
// hook as the hooks were at `epoch`; the others are passed by without a look while that holds.
template <class F>
void SendToSide(const Handle<Collider2D>& selfH, const Handle<Rigidbody2D>& rbH,
                const Handle<Collider2D>& otherH, Component::Hook hook, F&& call, uint8_t heard = 3,
                uint64_t epoch = 0) {
    if (epoch == GameObject::HooksEpoch() && !heard) return;
    Collider2D* self = selfH.Get();
    if (!self) return;
    Rigidbody2D* rb = rbH.Get();
    Handle<GameObject> receivers[2] = {
        self->gameObject(), rb && rb->gameObject() != self->gameObject() ? rb->gameObject() : nullptr};
    for (int r = 0; r < 2; ++r) {
        const Handle<GameObject>& h = receivers[r];
        if (epoch == GameObject::HooksEpoch() && !(heard & (1 << r))) continue;
        // An object none of whose components hears the hook is passed by; nothing runs that
        // could give it one meanwhile.
        if (const GameObject* o = h.Get(); o && !(o->hooks() & hook)) continue;
        // The handles are read again after every call; between calls nothing runs.
        GameObject* o = h.Get();
        Collider2D* other = otherH.Get();
        bool alive = o && other && selfH.Get();
        for (size_t i = 0; alive && o->activeInHierarchy() && i < o->components().size(); ++i) {
            Component* c = o->components()[i].get();
            if (Calls(c, hook, other)) {
                call(c, other);
                o = h.Get();
                other = otherH.Get();
                alive = o && other && selfH.Get();
            }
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
    auto listens = [hook](const GameObject* o) { return o && (o->hooks() & hook) != 0; };
    const Collider2D* a = e.a.Get();
    const Collider2D* b = e.b.Get();
    const Rigidbody2D* ra = e.rbA.Get();
    const Rigidbody2D* rb = e.rbB.Get();
    return listens(a->gameObject()) || listens(b->gameObject()) || (ra && listens(ra->gameObject())) ||
           (rb && listens(rb->gameObject()));
}

// Which objects of a pair a Stay would reach with a component that hears it (ContactPair::kStayA
// ...), worked out again only after a change to any object's hooks. None when a collider is gone.
uint8_t StayHeard(ContactPair& p) {
    if (p.stayEpoch == GameObject::HooksEpoch()) return p.stayHeard;
    p.stayEpoch = GameObject::HooksEpoch();
    p.stayHeard = 0;
    const Collider2D* a = p.a.Get();
    const Collider2D* b = p.b.Get();
    if (!a || !b) return 0;
    const Component::Hook hook = p.trigger ? Component::kTriggerStay : Component::kCollisionStay;
    auto listens = [hook](const GameObject* o) { return o && (o->hooks() & hook) != 0; };
    const Rigidbody2D* ra = p.rbA.Get();
    const Rigidbody2D* rb = p.rbB.Get();
    const GameObject* oa = ra ? ra->gameObject() : nullptr;
    const GameObject* ob = rb ? rb->gameObject() : nullptr;
    if (listens(a->gameObject())) p.stayHeard |= ContactPair::kStayA;
    if (oa != a->gameObject() && listens(oa)) p.stayHeard |= ContactPair::kStayBodyA;
    if (listens(b->gameObject())) p.stayHeard |= ContactPair::kStayB;
    if (ob != b->gameObject() && listens(ob)) p.stayHeard |= ContactPair::kStayBodyB;
    return p.stayHeard;
}

// False when no component of the objects StayHeard names would be called with a trigger's Stay
// now (HearsTriggerStay); true may still call none.
bool TriggerStayCalls(const ContactPair& p, uint8_t heard) {
    auto calls = [](const GameObject* o, const Collider2D* other) {
        if (!o || !other) return false;
        for (const auto& c : o->components())
            if (Calls(c.get(), Component::kTriggerStay, other)) return true;
        return false;
    };
    const Collider2D* a = p.a.Get();
    const Collider2D* b = p.b.Get();
    if (!a || !b) return false;
    auto bodyOf = [](const Handle<Rigidbody2D>& h) {
        const Rigidbody2D* rb = h.Get();
        return rb ? rb->gameObject() : nullptr;
    };
    return ((heard & ContactPair::kStayA) && calls(a->gameObject(), b)) ||
           ((heard & ContactPair::kStayBodyA) && calls(bodyOf(p.rbA), b)) ||
           ((heard & ContactPair::kStayB) && calls(b->gameObject(), a)) ||
           ((heard & ContactPair::kStayBodyB) && calls(bodyOf(p.rbB), a));
}

// True when nobody is left to hear the event.
bool Unheard(const ContactEvent& e) {
    if (!e.a.Get() || !e.b.Get()) return true;
    // Every touching pair hears Stay every step; most have no one listening.
    return e.kind == ContactEventKind::Stay &&
           !AnyListens(e, e.trigger ? Component::kTriggerStay : Component::kCollisionStay);
}

// Sends an event that is heard (Unheard is false). A Stay names the objects that hear it
// (StayHeard), as their hooks are now.
void Dispatch(PhysicsSystem::State& s, ContactEvent& e, uint8_t stayHeard = 0xF) {
    const uint64_t epoch = e.kind == ContactEventKind::Stay ? GameObject::HooksEpoch() : 0;
    if (e.kind != ContactEventKind::Exit) {
        // A pair that ended (or ended and began again) since this was queued has had its news.
        ContactPair* p = s.pairs.Find(e.key);
        if (!p || p->id != e.pairId) return;
        if (e.kind == ContactEventKind::Stay && !e.trigger) {
            for (b2Contact* c : p->contacts) {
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
        SendToSide(e.a, e.rbA, e.b, kTriggerHooks[kind], call, stayHeard & 3, epoch);
        SendToSide(e.b, e.rbB, e.a, kTriggerHooks[kind], call, stayHeard >> 2, epoch);
        return;
    }
    for (int side = 0; side < 2; ++side) {
        const Handle<Collider2D>& selfH = side == 0 ? e.a : e.b;
        const Handle<Collider2D>& otherH = side == 0 ? e.b : e.a;
        if (!selfH.Get() || !otherH.Get()) return;
        Collision2D k = MakeCollision(selfH.Get(), otherH.Get(), e, side == 0);
        auto fn = kCollisionCalls[kind];
        SendToSide(
            selfH, side == 0 ? e.rbA : e.rbB, otherH, kCollisionHooks[kind],
            [&](Component* c, Collider2D*) { (c->*fn)(k); }, side == 0 ? stayHeard & 3 : stayHeard >> 2,
            epoch);
    }
}

}  // namespace

// --- the store of pairs -----------------------------------------------------------------------------

std::pair<ContactPair*, bool> PairStore::Emplace(const PairKey& k) {
    auto [it, fresh] = byKey_.try_emplace(k, 0);
    if (!fresh) return {&slots_[it->second], false};
    uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = uint32_t(slots_.size());
        slots_.emplace_back();
    }
    it->second = slot;
    added_.push_back(slot);
    ContactPair& p = slots_[slot];
    p.key = k;
    return {&p, true};
}

void PairStore::Erase(ContactPair* p) {
    byKey_.erase(p->key);
    const uint32_t slot = SlotOf(p);
    std::vector<b2Contact*> keep = std::move(p->contacts);  // its room serves the next pair
    keep.clear();
    *p = ContactPair{};
    p->contacts = std::move(keep);
    free_.push_back(slot);
    erased_ = true;
}

void PairStore::Clear() {
    slots_.clear();
    free_.clear();
    byKey_.clear();
    order_.clear();
    added_.clear();
    erased_ = false;
}

void PairStore::Order() {
    if (erased_) std::erase_if(order_, [this](const Ordered& o) { return slots_[o.slot].id != o.id; });
    erased_ = false;
    if (added_.empty()) return;
    const size_t old = order_.size();
    for (uint32_t slot : added_) {
        ContactPair& p = slots_[slot];
        if (p.id == 0 || p.ordered) continue;  // ended since, or made again in the same slot
        p.ordered = true;
        order_.push_back({p.key, slot, p.id});
    }
    added_.clear();
    auto byKey = [](const Ordered& x, const Ordered& y) { return x.key < y.key; };
    std::sort(order_.begin() + std::ptrdiff_t(old), order_.end(), byKey);
    std::inplace_merge(order_.begin(), order_.begin() + std::ptrdiff_t(old), order_.end(), byKey);
}

// --- Box2D callbacks: record only; nothing of the game runs inside the step -----------------------

void PhysicsSystem::Listener::BeginContact(b2Contact* contact) {
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb) return;
    bool aIsA = ca->serial() < cb->serial();
    Collider2D* lo = aIsA ? ca : cb;
    Collider2D* hi = aIsA ? cb : ca;
    PairKey key{lo->serial(), hi->serial()};
    auto [pair, fresh] = s_.pairs.Emplace(key);
    ContactPair& p = *pair;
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
    ContactPair* p = s_.pairs.Find(key);
    if (!p) return;
    auto& list = p->contacts;
    list.erase(std::remove(list.begin(), list.end(), contact), list.end());
    if (!list.empty()) return;
    if (s_.quietExits == 0) s_.events.push_back(PairEvent(ContactEventKind::Exit, key, *p));
    s_.pairs.Erase(p);
}

bool PhysicsSystem::Touching(const Collider2D* a, const Collider2D* b) const {
    if (!a || !b) return false;
    PairKey key{std::min(a->serial(), b->serial()), std::max(a->serial(), b->serial())};
    return s_->pairs.Find(key) != nullptr;
}

void PhysicsSystem::QueueStays() {
    State& s = *s_;
    if (s.dispatching || !s.events.empty()) {
        // Behind events still to send: in the same list, in order.
        s.pairs.ForEachInOrder([&](const ContactPair& p) {
            if (p.enterStep < s.step) s.events.push_back(PairEvent(ContactEventKind::Stay, p.key, p));
        });
        return;
    }
    s.pairs.ForEachInOrder([&](const ContactPair& p) {
        if (p.enterStep < s.step) s.stays.push_back({s.pairs.SlotOf(&p), p.id});
    });
}

void PhysicsSystem::FlushEvents() {
    State& s = *s_;
    if (s.dispatching) return;  // the running loop below picks up what callbacks add
    struct Guard {
        State& s;
        ~Guard() {
            s.stays.clear();
            s.events.clear();
            s.dispatching = false;
        }
    } guard{s};
    s.dispatching = true;
    // Every touching pair has a Stay every step; most are heard by nobody.
    for (size_t i = 0; i < s.stays.size(); ++i) {
        ContactPair* p = s.pairs.At(s.stays[i].slot, s.stays[i].id);
        if (!p) continue;  // ended by a callback since
        const uint8_t heard = StayHeard(*p);
        if (!heard || (p->trigger && !TriggerStayCalls(*p, heard))) continue;
        ContactEvent e = PairEvent(ContactEventKind::Stay, p->key, *p);
        ++s.dispatched;
        Dispatch(s, e, heard);
    }
    for (size_t i = 0; i < s.events.size(); ++i) {
        if (Unheard(s.events[i])) continue;
        ContactEvent e = s.events[i];  // a copy: callbacks may grow the list
        ++s.dispatched;
        Dispatch(s, e);
    }
}

}  // namespace ls

// --- the world's search for new pairs -------------------------------------------------------------
//
// The broad phase offers every pair of overlapping boxes among the proxies that moved. In a crowd
// of bodies whose layers never meet each other (zombies, their strike and head areas) nearly every
// pair is refused, but only after the tree was searched down to each of them and the contact
// manager compared the two bodies and walked one body's contact list. The world calls
// FindNewContacts through the dynamic linker, which takes the program's definition before the
// library's. This one searches the tree as the library does, in the same order, but passes by a
// branch whose fixtures all lie on layers the searching fixture's layer does not meet: the pairs
// it leaves out are exactly those the contact filter would refuse (it has no side effects), so
// the contact manager makes the same contacts in the same order as before.

namespace {

// The move buffer and the tree are private to the broad phase. They are read through pointers to
// members named in explicit instantiations, where the language allows naming private members.
template <class Tag, typename Tag::Type Member>
struct Expose {
    friend typename Tag::Type MemberOf(Tag) { return Member; }
};
#define LS_EXPOSE(Name, Class, MemberType, member) \
    struct Name {                                  \
        using Type = MemberType Class::*;          \
        friend Type MemberOf(Name);                \
    };                                             \
    template struct Expose<Name, &Class::member>
LS_EXPOSE(MoveBufferOf, b2BroadPhase, int32*, m_moveBuffer);
LS_EXPOSE(MoveCountOf, b2BroadPhase, int32, m_moveCount);
LS_EXPOSE(TreeOf, b2BroadPhase, b2DynamicTree, m_tree);
LS_EXPOSE(RootOf, b2DynamicTree, int32, m_root);
LS_EXPOSE(NodesOf, b2DynamicTree, b2TreeNode*, m_nodes);
LS_EXPOSE(NodeCapacityOf, b2DynamicTree, int32, m_nodeCapacity);
#undef LS_EXPOSE

// The layer bit a proxy's fixture answers to: none when the filter refuses it whatever the other.
uint32_t LayerBit(const b2TreeNode& leaf) {
    b2Fixture* f = static_cast<b2FixtureProxy*>(leaf.userData)->fixture;
    uint16 layer = f->GetFilterData().categoryBits;
    return f->GetUserData().pointer && layer < 32 ? 1u << layer : 0u;
}

// Per node of the tree, the layers of the fixtures below it.
struct TreeLayers {
    std::vector<uint32_t> below;
    std::vector<int32> order;  // nodes, parents before children
    std::vector<int32> stack;
    std::vector<b2Pair> pairs;
};
TreeLayers treeLayers;

// Searches of this many moved proxies or more pay for working out the layers below every node.
constexpr int32 kLayeredSearch = 16;

// The search below follows the pair search of the library's 2.4 releases (which report 2.4.0);
// another version gets its own search (with the refused pairs still kept from the contact manager).
const bool kKnownBroadPhase = b2_version.major == 2 && b2_version.minor == 4 && b2_version.revision <= 1;

}  // namespace

void b2ContactManager::FindNewContacts() {
    using ls::LayerFilter;
    const bool ours = dynamic_cast<LayerFilter*>(m_contactFilter) != nullptr;
    int32* const moveBuffer = m_broadPhase.*MemberOf(MoveBufferOf{});
    int32& moveCount = m_broadPhase.*MemberOf(MoveCountOf{});
    if (!ours || moveCount < kLayeredSearch || !kKnownBroadPhase) {
        // The library's own search, the refused pairs kept from the contact manager.
        struct Offer {
            b2ContactManager* manager;
            bool ours;
            void AddPair(void* a, void* b) {
                if (ours && !LayerFilter::Meet(static_cast<b2FixtureProxy*>(a)->fixture,
                                               static_cast<b2FixtureProxy*>(b)->fixture))
                    return;  // refused by the filter, which has no side effects
                manager->AddPair(a, b);
            }
        } offer{this, ours};
        m_broadPhase.UpdatePairs(&offer);
        return;
    }
    b2DynamicTree& tree = m_broadPhase.*MemberOf(TreeOf{});
    const b2TreeNode* nodes = tree.*MemberOf(NodesOf{});
    const int32 root = tree.*MemberOf(RootOf{});
    TreeLayers& t = treeLayers;
    t.below.resize(size_t(tree.*MemberOf(NodeCapacityOf{})));
    t.order.clear();
    if (root != b2_nullNode) t.order.push_back(root);
    for (size_t i = 0; i < t.order.size(); ++i) {
        const b2TreeNode& n = nodes[t.order[i]];
        if (!n.IsLeaf()) {
            t.order.push_back(n.child1);
            t.order.push_back(n.child2);
        }
    }
    for (size_t i = t.order.size(); i-- > 0;) {
        const int32 id = t.order[i];
        const b2TreeNode& n = nodes[id];
        t.below[size_t(id)] =
            n.IsLeaf() ? LayerBit(n) : t.below[size_t(n.child1)] | t.below[size_t(n.child2)];
    }

    // The library's pair search (b2BroadPhase::UpdatePairs with its QueryCallback), branches that
    // hold nothing the searching fixture meets passed by.
    t.pairs.clear();
    for (int32 i = 0; i < moveCount; ++i) {
        const int32 query = moveBuffer[i];
        if (query == b2_nullNode) continue;
        const b2TreeNode& q = nodes[query];
        const uint32_t bit = LayerBit(q);
        if (!bit) continue;  // refused by every other
        uint32_t meets = 0;
        for (int layer = 0; layer < 32; ++layer)
            if (ls::Layers::Collide(std::countr_zero(bit), layer)) meets |= 1u << layer;
        const b2AABB& box = q.aabb;
        t.stack.clear();
        t.stack.push_back(root);
        while (!t.stack.empty()) {
            const int32 id = t.stack.back();
            t.stack.pop_back();
            if (id == b2_nullNode) continue;
            const b2TreeNode& n = nodes[id];
            if (!(t.below[size_t(id)] & meets) || !b2TestOverlap(n.aabb, box)) continue;
            if (n.IsLeaf()) {
                if (id == query) continue;            // a proxy cannot form a pair with itself
                if (n.moved && id > query) continue;  // both moved: the pair comes from the other's search
                t.pairs.push_back({b2Min(id, query), b2Max(id, query)});
            } else {
                t.stack.push_back(n.child1);
                t.stack.push_back(n.child2);
            }
        }
    }
    for (const b2Pair& p : t.pairs) AddPair(nodes[p.proxyIdA].userData, nodes[p.proxyIdB].userData);
    for (int32 i = 0; i < moveCount; ++i)
        if (moveBuffer[i] != b2_nullNode) tree.ClearMoved(moveBuffer[i]);
    moveCount = 0;
}

// Box2D times the phases of every step and of every island for a profile we never read; with a
// body per zombie that is thousands of clock reads per step. The program's definitions take the
// library's place as above.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const {
    return 0;
}
