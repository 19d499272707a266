/*
 * Answers point, circle and ray queries against the Box2D world and passes world-wide settings on
 * to PhysicsSystem. An overlap query first calls World() to sync, then picks candidates by
 * bounding box, filters them by layer and trigger switch, tests the exact shape and returns the
 * colliders sorted by serial without duplicates. A query limited to scenery takes its candidates
 * from a grid of static pieces kept in PhysicsSystem::State instead of from the world's tree. Ray
 * casts merge colliders holding the origin with those along the ray.
 */
#include "platform/physics/physics2d.h"

#include <algorithm>
#include <cmath>

#include "platform/core/layers.h"
#include "platform/physics/physics_internal.h"

namespace ls {

namespace {

bool Wanted(const Collider2D* c, uint32_t layerMask) {
    if (!c) return false;
    if (c->isTrigger && !Physics2D::queriesHitTriggers) return false;
    int layer = c->gameObject()->layer;
    // The range check comes before the shift, which is undefined for negative amounts or 32 and
    // more. With mask 0x8, layer 3 gives 1 and passes, while layer 4 gives 0 and is refused.
    return layer >= 0 && layer < 32 && ((layerMask >> layer) & 1u);
}

// A collider with several fixtures can be found once per fixture. Sorting by serial puts its
// copies side by side, as std::unique needs, and fixes which one OverlapCircle takes as first.
void SortUnique(std::vector<Collider2D*>& v) {
    std::sort(v.begin(), v.end(), [](Collider2D* a, Collider2D* b) { return a->serial() < b->serial(); });
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

// Files the pieces of fixed scenery by cells.
void IndexStatics(PhysicsSystem::State& s) {
    using State = PhysicsSystem::State;
    s.staticCells.clear();
    s.staticLarge.clear();
    s.staticStamp.assign(s.statics.size(), 0);
    s.staticQuery = 0;
    s.staticColumns = s.staticRows = 0;
    constexpr float kMaxExtent = 1e5f;  // pieces reaching farther are large
    auto usable = [&](const b2AABB& b) {
        return b.lowerBound.IsValid() && b.upperBound.IsValid() && b.lowerBound.x >= -kMaxExtent &&
               b.lowerBound.y >= -kMaxExtent && b.upperBound.x <= kMaxExtent && b.upperBound.y <= kMaxExtent;
    };
    // The bounds start inside out, so if no piece is usable lo stays greater than hi, and the test
    // below sends everything to staticLarge and leaves the grid empty.
    b2Vec2 lo(kMaxExtent, kMaxExtent), hi(-kMaxExtent, -kMaxExtent);
    for (const auto& piece : s.statics)
        if (usable(piece.box)) {
            lo = b2Min(lo, piece.box.lowerBound);
            hi = b2Max(hi, piece.box.upperBound);
        }
    if (lo.x > hi.x || lo.y > hi.y) {
        for (int i = 0; i < int(s.statics.size()); ++i) s.staticLarge.push_back(i);
        return;
    }
    s.staticOrigin = lo;
    s.staticColumns = std::min(int((hi.x - lo.x) / State::kStaticCell) + 1, 1024);
    s.staticRows = std::min(int((hi.y - lo.y) / State::kStaticCell) + 1, 1024);
    s.staticCells.resize(size_t(s.staticColumns) * size_t(s.staticRows));
    for (int i = 0; i < int(s.statics.size()); ++i) {
        const b2AABB& b = s.statics[size_t(i)].box;
        if (!usable(b)) {
            s.staticLarge.push_back(i);
            continue;
        }
        const int x0 = int((b.lowerBound.x - lo.x) / State::kStaticCell);
        const int y0 = int((b.lowerBound.y - lo.y) / State::kStaticCell);
        const int x1 = int((b.upperBound.x - lo.x) / State::kStaticCell);
        const int y1 = int((b.upperBound.y - lo.y) / State::kStaticCell);
        // A piece over columns 2 to 4 and rows 1 to 2 would fill 3 * 2 = 6 cells. Above
        // kMaxStaticCells, or past the capped grid edge, it goes to the list that every grid query
        // scans.
        if (x1 >= s.staticColumns || y1 >= s.staticRows ||
            (x1 - x0 + 1) * (y1 - y0 + 1) > State::kMaxStaticCells) {
            s.staticLarge.push_back(i);
            continue;
        }
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x)
                s.staticCells[size_t(y) * size_t(s.staticColumns) + size_t(x)].push_back(i);
    }
}

// Every piece of fixed scenery whose box meets `box`, reported to cb as the world's query would
// report it (the order does not matter: results are sorted). The list of pieces is made again
// after any change to a static body or its fixtures.
void QueryStatics(PhysicsSystem::State& s, b2QueryCallback& cb, const b2AABB& box) {
    using State = PhysicsSystem::State;
    if (s.staticsDirty) {
        s.statics.clear();
        for (b2Body* b = s.world->GetBodyList(); b; b = b->GetNext()) {
            // A disabled body has no broad-phase proxies, so GetAABB would have no box to return
            // for its fixtures.
            if (b->GetType() != b2_staticBody || !b->IsEnabled()) continue;
            // A chain shape has one child per edge, each with its own box, so one fixture can give
            // several pieces and be reported more than once; SortUnique merges the repeats.
            for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
                for (int32 i = 0; i < f->GetShape()->GetChildCount(); ++i)
                    s.statics.push_back({f->GetAABB(i), f});
        }
        s.staticsDirty = false;
        IndexStatics(s);
    }
    auto look = [&](int i) {
        const auto& piece = s.statics[size_t(i)];
        if (b2TestOverlap(piece.box, box)) cb.ReportFixture(piece.fixture);
    };
    const float gx0 = (box.lowerBound.x - s.staticOrigin.x) / State::kStaticCell;
    const float gy0 = (box.lowerBound.y - s.staticOrigin.y) / State::kStaticCell;
    const float gx1 = (box.upperBound.x - s.staticOrigin.x) / State::kStaticCell;
    const float gy1 = (box.upperBound.y - s.staticOrigin.y) / State::kStaticCell;
    // Without a grid every piece is checked in turn. NaN has to be caught here as well, because
    // converting it to int in cell() would be undefined.
    if (s.staticCells.empty() || std::isnan(gx0) || std::isnan(gy0) || std::isnan(gx1) || std::isnan(gy1)) {
        for (int i = 0; i < int(s.statics.size()); ++i) look(i);  // a box that is not a number meets all
        return;
    }
    for (int i : s.staticLarge) look(i);
    // A piece filed in the grid lies in cells 0..n-1; one that meets the box shares a cell with it.
    auto cell = [](float g, int n) { return g <= 0 ? 0 : g >= float(n - 1) ? n - 1 : int(g); };
    // Positions outside the grid are clamped to its border cells: with 10 columns, -2.5 gives 0,
    // 3.7 gives 3 and 12 gives 9. The box test in look() then drops pieces the box does not reach.
    const int x0 = cell(gx0, s.staticColumns), x1 = cell(gx1, s.staticColumns);
    const int y0 = cell(gy0, s.staticRows), y1 = cell(gy1, s.staticRows);
    // Each query has its own number, so a piece lying in several cells is tested once and stamps
    // need no clearing in between. When the counter wraps to 0, old stamps could match new
    // numbers, so they are reset and 0 keeps meaning not visited.
    if (++s.staticQuery == 0) {
        std::fill(s.staticStamp.begin(), s.staticStamp.end(), 0);
        s.staticQuery = 1;
    }
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            for (int i : s.staticCells[size_t(y) * size_t(s.staticColumns) + size_t(x)]) {
                if (s.staticStamp[size_t(i)] == s.staticQuery) continue;
                s.staticStamp[size_t(i)] = s.staticQuery;
                look(i);
            }
}

// A collider on a body that moves (its rigidbody's bodyType as it is now).
bool Moving(const Collider2D* c) {
    const Rigidbody2D* rb = c->attachedRigidbody();
    return rb && rb->bodyType != RigidbodyType2D::Static;
}

// Collects the colliders whose fixtures pass `test` among those whose boxes meet `box`.
template <class Test>
std::vector<Collider2D*> Query(b2World& world, const b2AABB& box, uint32_t layerMask, Test test,
                               Physics2D::Bodies bodies = Physics2D::Bodies::All) {
    struct Callback : b2QueryCallback {
        uint32_t mask;
        bool staticOnly;
        Test* test;
        std::vector<Collider2D*> found;
        bool ReportFixture(b2Fixture* f) override {
            Collider2D* c = ColliderOf(f);
            if (staticOnly && c && Moving(c)) return true;  // cheapest first: a crowd is all bodies
            if (Wanted(c, mask) && (*test)(f)) found.push_back(c);
            return true;
        }
    } cb;
    cb.mask = layerMask;
    cb.staticOnly = bodies == Physics2D::Bodies::Static;
    cb.test = &test;
    // Scenery alone comes from its own short list: in a crowd the world's tree is mostly bodies.
    if (cb.staticOnly)
        QueryStatics(PhysicsSystem::Install().state(), cb, box);
    else
        world.QueryAABB(&cb, box);
    SortUnique(cb.found);
    return std::move(cb.found);
}

// Call this before reading the world or the static list, since syncing a body can set
// staticsDirty. With autoSyncTransforms on, each query pays for a full SyncTransforms; otherwise
// just SyncFresh runs.
b2World& World() {
    auto& sys = PhysicsSystem::Install();
    if (Physics2D::autoSyncTransforms)
        sys.SyncTransforms();
    else
        sys.SyncFresh();
    return *sys.state().world;
}

float RayLength(float distance) {
    // Negating the comparison makes NaN give 0, like zero and negative distances. The default
    // infinity is cut to kMaxRayLength, since 0 * infinity would put NaN in the end point of an
    // axis-aligned ray.
    if (!(distance > 0)) return 0;
    return std::min(distance, Physics2D::kMaxRayLength);
}

}  // namespace

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask) {
    return OverlapCircleAll(point, radius, layerMask, Bodies::All);
}

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vec2 point, float radius, uint32_t layerMask,
                                                     Bodies bodies) {
    b2World& world = World();
    // The argument order matters: std::max returns its first argument when the comparison with NaN
    // fails, so a NaN radius becomes 0, as a negative one does.
    radius = std::max(0.0f, radius);
    b2CircleShape circle;
    circle.m_radius = radius;
    b2Transform xf(ToB2(point), b2Rot(0));
    b2AABB box;
    // The square around the circle just picks candidates: radius 2 at (5, 1) gives (3, -1) to (7,
    // 3). The exact test below drops a shape that touches only a corner of it.
    box.lowerBound = ToB2(point - Vec2{radius, radius});
    box.upperBound = ToB2(point + Vec2{radius, radius});
    return Query(
        world, box, layerMask,
        [&](b2Fixture* f) {
            return b2TestOverlap(&circle, 0, f->GetShape(), 0, xf, f->GetBody()->GetTransform());
        },
        bodies);
}

Collider2D* Physics2D::OverlapCircle(Vec2 point, float radius, uint32_t layerMask) {
    auto all = OverlapCircleAll(point, radius, layerMask);
    return all.empty() ? nullptr : all.front();
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vec2 point, uint32_t layerMask) {
    b2World& world = World();
    b2AABB box;
    box.lowerBound = ToB2(point);
    box.upperBound = ToB2(point);
    return Query(world, box, layerMask, [&](b2Fixture* f) { return f->TestPoint(ToB2(point)); });
}

Collider2D* Physics2D::OverlapPoint(Vec2 point, uint32_t layerMask) {
    auto all = OverlapPointAll(point, layerMask);
    return all.empty() ? nullptr : all.front();
}

namespace {

// Every collider the ray meets with its nearest hit, plus those holding the origin when rays may
// start inside colliders. Unsorted.
std::vector<RaycastHit2D> CastRay(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask,
                                  bool firstOnly) {
    std::vector<RaycastHit2D> hits;
    Vec2 dir = direction.Normalized();
    float length = RayLength(distance);
    // A zero direction or a non-finite origin gives no hits, not even colliders holding the
    // origin.
    if (dir == Vec2{} || !std::isfinite(origin.x) || !std::isfinite(origin.y)) return hits;
    b2World& world = World();
    auto hitOf = [&](Collider2D* c, Vec2 point, Vec2 normal, float fraction) {
        RaycastHit2D h;
        h.collider = c;
        h.rigidbody = c->attachedRigidbody();
        h.point = point;
        h.normal = normal;
        h.fraction = fraction;
        h.distance = fraction * length;
        return h;
    };
    if (Physics2D::queriesStartInColliders) {
        for (Collider2D* c : Physics2D::OverlapPointAll(origin, layerMask)) {
            hits.push_back(hitOf(c, origin, -dir, 0));
            if (firstOnly) return hits;
        }
    }
    // Box2D asserts that a ray has some length, so a zero distance stops here, after the colliders
    // at the origin have been added.
    if (length <= 0) return hits;
    struct Callback : b2RayCastCallback {
        uint32_t mask;
        bool firstOnly;
        std::vector<std::pair<Collider2D*, std::pair<float, std::pair<Vec2, Vec2>>>> found;
        float ReportFixture(b2Fixture* f, const b2Vec2& point, const b2Vec2& normal,
                            float fraction) override {
            Collider2D* c = ColliderOf(f);
            if (!Wanted(c, mask)) return -1;  // look through it
            found.push_back({c, {fraction, {FromB2(point), FromB2(normal)}}});
            // Returning the fraction clips the ray at this hit, so later reports are no farther
            // away. Returning 1 keeps the full length, so colliders behind this one are found too.
            return firstOnly ? fraction : 1;
        }
    } cb;
    cb.mask = layerMask;
    cb.firstOnly = firstOnly;
    world.RayCast(&cb, ToB2(origin), ToB2(origin + dir * length));
    // A collider with several fixtures can be reported for each, and not in order of distance, so
    // the smallest fraction is kept. A hit added at the origin has fraction 0 and is never
    // replaced.
    for (auto& [c, rest] : cb.found) {
        bool seen = false;
        for (auto& h : hits)
            if (h.collider == c) {
                seen = true;
                if (rest.first < h.fraction) h = hitOf(c, rest.second.first, rest.second.second, rest.first);
            }
        if (!seen) hits.push_back(hitOf(c, rest.second.first, rest.second.second, rest.first));
    }
    std::sort(hits.begin(), hits.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
        return a.fraction < b.fraction ||
               (a.fraction == b.fraction && a.collider->serial() < b.collider->serial());
    });
    return hits;
}

}  // namespace

RaycastHit2D Physics2D::Raycast(Vec2 origin, Vec2 direction, float distance, uint32_t layerMask) {
    auto hits = CastRay(origin, direction, distance, layerMask, true);
    return hits.empty() ? RaycastHit2D{} : hits.front();
}

std::vector<RaycastHit2D> Physics2D::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                uint32_t layerMask) {
    return CastRay(origin, direction, distance, layerMask, false);
}

Vec2 Physics2D::gravity() {
    return PhysicsSystem::Install().gravity();
}

void Physics2D::SetGravity(Vec2 g) {
    PhysicsSystem::Install().SetGravity(g);
}

void Physics2D::IgnoreLayerCollision(int layer1, int layer2, bool ignore) {
    Layers::SetCollide(layer1, layer2, !ignore);
    // Box2D consults the filter when a contact is made or flagged for filtering, so changing the
    // table alone would leave existing contacts in place.
    PhysicsSystem::Install().RefilterAll();
}

bool Physics2D::GetIgnoreLayerCollision(int layer1, int layer2) {
    return !Layers::Collide(layer1, layer2);
}

void Physics2D::SyncTransforms() {
    PhysicsSystem::Install().SyncTransforms();
}

}  // namespace ls
