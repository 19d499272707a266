#pragma once
// The physics system's state, shared by the module's sources. Not for game code.
#include <box2d/box2d.h>

#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/layers.h"
#include "platform/core/object.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody2d.h"

namespace ls {

inline b2Vec2 ToB2(Vec2 v) {
    return {v.x, v.y};
}
inline Vec2 FromB2(b2Vec2 v) {
    return {v.x, v.y};
}
inline Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}
inline Rigidbody2D* RigidbodyOf(b2Fixture* f) {
    return reinterpret_cast<Rigidbody2D*>(f->GetBody()->GetUserData().pointer);
}

/// The nearest rigidbody on the object or above it: the body that carries its colliders.
inline Rigidbody2D* FindAttached(const GameObject* go) {
    for (const GameObject* o = go; o; o = o->parent())
        if (auto* rb = o->GetComponent<Rigidbody2D>()) return rb;
    return nullptr;
}

/// The layer as the contact filter reads it from a fixture: layers outside 0..31 collide with
/// nothing.
inline uint16 FilterLayer(int layer) {
    return layer >= 0 && layer < 32 ? uint16(layer) : uint16(0xFFFF);
}

/// Notes the layer the contact filter sees for the collider's fixtures. The filter data is written
/// in place: Box2D looks at it only when a pair is offered, and a layer change that must re-test
/// existing contacts goes through PhysicsSystem::Refilter.
inline void NoteStepLayer(std::vector<b2Fixture*>& fixtures, int& noted, int layer) {
    if (noted == layer) return;
    noted = layer;
    for (b2Fixture* f : fixtures) const_cast<b2Filter&>(f->GetFilterData()).categoryBits = FilterLayer(layer);
}

/// Keeps a disabled object's fixtures out of every callback until the body is destroyed.
inline void Silence(b2Body* b) {
    b->GetUserData().pointer = 0;
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) f->GetUserData().pointer = 0;
}

/// A collider's local pieces mapped through `a` (object space to a body's frame, or to the world),
/// re-hulled for Box2D; pieces that collapse are dropped.
std::vector<ShapePiece2D> MapPieces(const std::vector<ShapePiece2D>& local, const Affine2& a);

/// Two colliders by creation serial, lower first.
struct PairKey {
    uint64_t lo = 0, hi = 0;
    bool operator<(const PairKey& o) const { return lo < o.lo || (lo == o.lo && hi < o.hi); }
    bool operator==(const PairKey& o) const { return lo == o.lo && hi == o.hi; }
};

struct PairKeyHash {
    size_t operator()(const PairKey& k) const {
        return size_t((k.lo * 0x9E3779B97F4A7C15ull) ^ (k.hi + 0x632BE59BD9B4E019ull + (k.lo << 6)));
    }
};

/// Two colliders touching now; a is the one with the lower serial.
struct ContactPair {
    PairKey key;
    Handle<Collider2D> a, b;
    Handle<Rigidbody2D> rbA, rbB;      // the bodies carrying them when they met
    std::vector<b2Contact*> contacts;  // touching Box2D contacts (several for multi-piece shapes)
    uint64_t id = 0;                   // tells a pair from a later one of the same colliders; 0: none
    uint64_t enterStep = 0;
    bool trigger = false;
    bool ordered = false;  // in the store's key order
    // Which of the four objects a Stay of this pair goes to hear it (kStayA... below), as their
    // hooks were at GameObject::HooksEpoch() == stayEpoch.
    uint8_t stayHeard = 0;
    uint64_t stayEpoch = 0;
    static constexpr uint8_t kStayA = 1, kStayBodyA = 2, kStayB = 4, kStayBodyB = 8;
};

/// The touching pairs. Each keeps a slot while it lasts; they are found by key, and walked in the
/// order of their keys, the order their Stays go out in.
class PairStore {
  public:
    ContactPair* Find(const PairKey& k) {
        auto it = byKey_.find(k);
        return it == byKey_.end() ? nullptr : &slots_[it->second];
    }
    /// The pair of these colliders, made with only its key set when there was none (then true).
    /// Pointers to pairs are good until the next pair is made.
    std::pair<ContactPair*, bool> Emplace(const PairKey& k);
    void Erase(ContactPair* p);
    /// The pair in `slot` if it is still pair `id`, or nullptr.
    ContactPair* At(uint32_t slot, uint64_t id) {
        return slot < slots_.size() && slots_[slot].id == id ? &slots_[slot] : nullptr;
    }
    uint32_t SlotOf(const ContactPair* p) const { return uint32_t(p - slots_.data()); }
    size_t size() const { return byKey_.size(); }
    void Clear();
    /// Calls f(pair) for every pair in the order of their keys; f makes and ends no pairs.
    template <class F>
    void ForEachInOrder(F&& f) {
        Order();
        for (const Ordered& o : order_)
            if (slots_[o.slot].id == o.id) f(slots_[o.slot]);
    }

  private:
    struct Ordered {
        PairKey key;
        uint32_t slot;
        uint64_t id;
    };
    void Order();
    std::vector<ContactPair> slots_;
    std::vector<uint32_t> free_;
    std::unordered_map<PairKey, uint32_t, PairKeyHash> byKey_;
    std::vector<Ordered> order_;   // by key; entries of ended pairs are left out at the next Order
    std::vector<uint32_t> added_;  // slots of pairs made since
    bool erased_ = false;
};

enum class ContactEventKind { Enter, Stay, Exit };

/// A callback to send once it is safe (after the step, or after a disable).
struct ContactEvent {
    ContactEventKind kind = ContactEventKind::Enter;
    PairKey key;
    uint64_t pairId = 0;
    Handle<Collider2D> a, b;
    // Bodies as they were when the event arose: an Exit after a detach still reaches the body.
    Handle<Rigidbody2D> rbA, rbB;
    bool trigger = false;
    int count = 0;  // contact points (collisions only)
    Vec2 points[Collision2D::kMaxPoints];
    float separations[Collision2D::kMaxPoints] = {};
    Vec2 normal;      // from a towards b
    Vec2 velA, velB;  // linear velocities of the two bodies
};

struct PhysicsSystem::State {
    std::unique_ptr<b2World> world;
    std::unique_ptr<Listener> listener;
    std::unique_ptr<Filter> filter;
    std::vector<Rigidbody2D*> bodies;
    std::vector<Collider2D*> colliders;
    std::vector<b2Body*> retired;  // disabled now, destroyed before the next step
    // Attached or created since the last sync: queries push their fields first, so code that adds
    // a collider and then sets its size finds it at that size.
    std::vector<Handle<Collider2D>> freshColliders;
    std::vector<Handle<Rigidbody2D>> freshBodies;
    PairStore pairs;
    std::vector<ContactEvent> events;
    // The Stays of a step, by pair, in key order: sent before `events`, which holds what their
    // callbacks cause.
    struct StayRef {
        uint32_t slot;
        uint64_t id;
    };
    std::vector<StayRef> stays;
    Collider2D::Key keyScratch;
    Vec2 gravity{0, -9.81f};
    uint64_t step = 0;
    uint64_t nextPairId = 1;
    uint64_t dispatched = 0;  // events sent so far (a callback may have changed anything)
    bool dispatching = false;
    int quietExits = 0;  // > 0: pairs that end now leave without an Exit callback

    // The fixed scenery for queries of static colliders only: every fixture piece of an enabled
    // static body with its box, made again on the first such query after a static body or its
    // fixtures changed. Every change to a static body or its fixtures calls TouchStatic.
    struct StaticPiece {
        b2AABB box;
        b2Fixture* fixture;
    };
    std::vector<StaticPiece> statics;
    bool staticsDirty = true;
    // The pieces by cells of kStaticCell units: a cell lists (in order) the pieces whose boxes meet
    // it; pieces too large to list cell by cell are looked at by every query. `stamp` marks the
    // pieces already looked at in one query.
    static constexpr float kStaticCell = 2.0f;
    static constexpr int kMaxStaticCells = 64;
    b2Vec2 staticOrigin{0, 0};
    int staticColumns = 0, staticRows = 0;
    std::vector<std::vector<int>> staticCells;
    std::vector<int> staticLarge;
    std::vector<uint32_t> staticStamp;
    uint32_t staticQuery = 0;
    void TouchStatic(const b2Body* b) {
        if (!b || b->GetType() == b2_staticBody) staticsDirty = true;
    }
};

/// Takes `item` out of `list` (bodies or colliders, each keeping its place in the member `index`,
/// -1 when not listed) by moving the last entry into its place.
template <class T>
void RemoveIndexed(std::vector<T*>& list, T* item, int T::*index) {
    if (item->*index < 0) return;
    T* last = list.back();
    list[size_t(item->*index)] = last;
    last->*index = item->*index;
    list.pop_back();
    item->*index = -1;
}

/// While alive (and `quiet`), pairs that end leave without an Exit callback.
struct QuietExits {
    PhysicsSystem::State& s;
    bool on;
    QuietExits(PhysicsSystem::State& st, bool quiet) : s(st), on(quiet) { s.quietExits += on; }
    ~QuietExits() { s.quietExits -= on; }
};

class PhysicsSystem::Listener : public b2ContactListener {
  public:
    explicit Listener(State& s) : s_(s) {}
    void BeginContact(b2Contact* contact) override;
    void EndContact(b2Contact* contact) override;

  private:
    State& s_;
};

/// The contact filter: two fixtures meet when their colliders' layers do.
class LayerFilter : public b2ContactFilter {
  public:
    bool ShouldCollide(b2Fixture* a, b2Fixture* b) override { return Meet(a, b); }
    /// What ShouldCollide answers, without side effects. Called only inside the world's step,
    /// where every fixture carries its collider's layer as the step began (NoteStepLayer): the
    /// broad phase offers hundreds of pairs per moving body in a crowd, and this reads nothing
    /// beyond the two fixtures.
    static bool Meet(b2Fixture* a, b2Fixture* b) {
        if (!a->GetUserData().pointer || !b->GetUserData().pointer) return false;
        return Layers::Collide(a->GetFilterData().categoryBits, b->GetFilterData().categoryBits);
    }
};

class PhysicsSystem::Filter : public LayerFilter {};

}  // namespace ls
