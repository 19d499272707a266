// Circle and point overlaps and ray casts: layer masks, triggers, order of results, rays that
// start inside a collider, and the shapes of polygon and edge colliders.
#include <cmath>

#include "physics_fixture.h"

using namespace ls;
using lstest::PhysicsTest;

namespace {
// Valid for layers 0 to 31 only, since shifting a 32-bit value further is undefined. Masks combine
// with OR: Bit(8) | Bit(9) is 256 + 512 = 768.
uint32_t Bit(int layer) {
    return 1u << layer;
}
// Gives one name per collider, not per object, and keeps the query's order, so comparing the lists
// also checks ordering and duplicates.
std::vector<std::string> Names(const std::vector<Collider2D*>& cs) {
    std::vector<std::string> n;
    for (auto* c : cs) n.push_back(c->gameObject()->name);
    return n;
}
}  // namespace

TEST_F(PhysicsTest, OverlapCircleFindsEveryColliderOnTheMaskedLayersTriggersIncluded) {
    StaticBox("Floor", {0, -1}, {10, 1}, false, 8);
    StaticBox("Stock1", {0, 0}, {10, 4}, true, 0);  // a zone trigger
    BoxBody("Zombie", {1, 0}, {1, 1}, 9);
    auto* twoColliders = BoxBody("Player", {-1, 0}, {1, 1}, 10);
    twoColliders->gameObject()->AddComponent<CircleCollider2D>()->radius = 0.3f;
    StaticBox("Far", {30, 0}, {1, 1});

    // Results come in the order the colliders were made, whatever their distance or layer. Player
    // appears twice because its box and its circle both overlap.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 2)),
              (std::vector<std::string>{"Floor", "Stock1", "Zombie", "Player", "Player"}));
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 2, Bit(8) | Bit(9))),
              (std::vector<std::string>{"Floor", "Zombie"}));
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 2, Bit(10))->gameObject()->name, "Player");
    EXPECT_EQ(Physics2D::OverlapCircle({0, 0}, 2, Bit(20)), nullptr);
    EXPECT_TRUE(Physics2D::OverlapCircleAll({5, 5}, 0.5f).empty());
    // Exact shapes, not boxes: just outside the zombie's corner.
    EXPECT_EQ(Physics2D::OverlapCircle({1.75f, 0.75f}, 0.3f, Bit(9)), nullptr);
    // The zombie's corner is at (1.5, 0.5). From here it is about 0.14 away, inside the 0.3
    // radius; from the centre above it is about 0.35, a miss even though the bounding boxes
    // overlap.
    EXPECT_NE(Physics2D::OverlapCircle({1.6f, 0.6f}, 0.3f, Bit(9)), nullptr);

    // The flag is static, so it goes back on before the check below; left off, it would change
    // later queries too. Stock1 is the only layer 0 collider in reach and it is a trigger, hence
    // the empty result.
    Physics2D::queriesHitTriggers = false;
    auto solid = Names(Physics2D::OverlapCircleAll({0, 0}, 2, Bit(0)));
    Physics2D::queriesHitTriggers = true;
    EXPECT_TRUE(solid.empty());
}

TEST_F(PhysicsTest, OverlapPointTellsInsideFromOutsideForConcaveOutlines) {
    // An L: the notch at the top right is outside.
    auto* l = Object("L", {0, 0})->AddComponent<PolygonCollider2D>();
    l->points = {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    // Clockwise and mirrored by its object: still a solid shape.
    auto* m = Object("M", {10, 0})->AddComponent<PolygonCollider2D>();
    // The x scale of -1 about x = 10 turns local x into 10 - x: world (9.5, 1.5) is local (0.5,
    // 1.5), inside, while (8.5, 1.5) is local (1.5, 1.5), in the notch.
    m->points = {{0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}, {0, 0}};
    m->gameObject()->localScale = {-1, 1};
    // Applies the edited outlines and the mirrored scale without running a physics step.
    Physics2D::SyncTransforms();
    EXPECT_EQ(Physics2D::OverlapPoint({0.5f, 1.5f}), l);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 0.5f}), l);
    EXPECT_EQ(Physics2D::OverlapPoint({1.5f, 1.5f}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({9.5f, 1.5f}), m);
    EXPECT_EQ(Physics2D::OverlapPoint({8.5f, 1.5f}), nullptr);
    EXPECT_TRUE(l->OverlapPoint({0.2f, 1.8f}));
    EXPECT_EQ(l->worldShapes().size(), 2u);
    // More corners than Box2D takes in one polygon: split, with no gaps between the pieces.
    auto* disc = Object("Disc", {20, 0})->AddComponent<PolygonCollider2D>();
    // The loop below appends, so any corners the component starts with must go first.
    disc->points.clear();
    for (int i = 0; i < 16; ++i)
        disc->points.push_back({2 * std::cos(i * kPi / 8), 2 * std::sin(i * kPi / 8)});
    Physics2D::SyncTransforms();
    // Box2D allows 8 corners per polygon. Each cut adds two shared corners: two pieces would need
    // 18 with room for 16, while three need 20 with room for 24.
    EXPECT_EQ(disc->worldShapes().size(), 3u);
    // The flat sides come as close as 1.96 to the centre, so these points, at most about 1.8 away,
    // are inside the 16-sided outline as well as the circle.
    for (Vec2 p : {Vec2{20, 0}, Vec2{21.8f, 0.1f}, Vec2{20.1f, -1.8f}, Vec2{18.3f, 0.5f}})
        EXPECT_EQ(Physics2D::OverlapPoint(p), disc) << p.x << "," << p.y;
    auto b = m->bounds();
    EXPECT_NEAR(b.min.x, 8, 0.02);
    EXPECT_NEAR(b.max.x, 10, 0.02);
}

TEST_F(PhysicsTest, RaycastReportsTheNearestHitWithPointNormalDistanceAndFraction) {
    auto* near = StaticBox("Near", {5, 0}, {2, 2});
    StaticBox("Far", {9, 0}, {2, 2}, false, 8);
    StaticBox("Hidden", {2, 0}, {0.5f, 4}, false, 2);  // "Ignore Raycast"
    // The direction has length 2, yet distance is in world units: the near face is at x = 4, so
    // distance is 4 and fraction 4 / 10 = 0.4. Hidden stands closer, but the default mask leaves
    // out its layer.
    auto hit = Physics2D::Raycast({0, 0}, {2, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, near);
    EXPECT_EQ(hit.rigidbody, nullptr);
    EXPECT_NEAR(hit.point.x, 4, 0.02);
    EXPECT_NEAR(hit.distance, 4, 0.02);
    EXPECT_NEAR(hit.fraction, 0.4, 0.002);
    EXPECT_NEAR(hit.normal.x, -1, 1e-5);

    // Masked-out colliders don't block the ray, so it passes through Near.
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, Bit(8)).collider->gameObject()->name, "Far");
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}, 10, Physics2D::kAllLayers).collider->gameObject()->name,
              "Hidden");
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {1, 0}, 3.5f));        // too short
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 1}));              // unlimited, but nothing up there
    EXPECT_FALSE(Physics2D::Raycast({0, 0}, {0, 0}, 10));          // no direction
    EXPECT_EQ(Physics2D::Raycast({0, 0}, {1, 0}).collider, near);  // unlimited length

    // Hits are sorted nearest first, and the default mask drops Hidden here too. Far's face is at
    // 9 - 1 = 8.
    auto all = Physics2D::RaycastAll({0, 0}, {1, 0}, 20);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].collider, near);
    EXPECT_EQ(all[1].collider->gameObject()->name, "Far");
    EXPECT_NEAR(all[1].distance, 8, 0.02);
}

TEST_F(PhysicsTest, ARayStartingInsideAColliderHitsItAtOnceUnlessSwitchedOff) {
    auto* inside = StaticBox("Inside", {0, 0}, {2, 2});
    auto* beyond = StaticBox("Beyond", {5, 0}, {2, 2});
    auto hit = Physics2D::Raycast({0, 0}, {1, 0}, 10);
    EXPECT_EQ(hit.collider, inside);
    EXPECT_EQ(hit.distance, 0);
    EXPECT_EQ(hit.point, Vec2(0, 0));
    // With no surface crossed, the normal is simply the reverse of the ray's direction.
    EXPECT_EQ(hit.normal, Vec2(-1, 0));
    // Now the collider around the origin is skipped and the ray goes on to Beyond. The static flag
    // is restored before the check.
    Physics2D::queriesStartInColliders = false;
    hit = Physics2D::Raycast({0, 0}, {1, 0}, 10);
    Physics2D::queriesStartInColliders = true;
    EXPECT_EQ(hit.collider, beyond);
}

TEST_F(PhysicsTest, EdgeCollidersAreSolidFromBothSides) {
    auto* floor = Object("Floor", {0, 0})->AddComponent<EdgeCollider2D>();
    // Both boxes meet the flat left segment, so they come to rest half their height, 0.25, from
    // the line. The right segment rises from 0 to 1 over 5 units, which puts it at y = 0.5 where
    // the rays cross at x = 2.5.
    floor->points = {{-5, 0}, {0, 0}, {5, 1}};
    auto* above = BoxBody("Above", {-2, 2}, {0.5f, 0.5f});
    auto* below = BoxBody("Below", {-2, -2}, {0.5f, 0.5f});
    below->gravityScale = -1;  // falls upwards onto the underside
    Steps(100);
    EXPECT_NEAR(above->gameObject()->position().y, 0.25f, 0.03f);
    EXPECT_NEAR(below->gameObject()->position().y, -0.25f, 0.03f);
    EXPECT_EQ(Physics2D::Raycast({2.5f, 5}, {0, -1}, 10).collider, floor);
    EXPECT_NEAR(Physics2D::Raycast({2.5f, 5}, {0, -1}, 10).point.y, 0.5f, 0.02);
    EXPECT_EQ(Physics2D::Raycast({2.5f, -5}, {0, 1}, 10).collider, floor);
    EXPECT_EQ(Physics2D::OverlapPoint({-2, 0}), nullptr);  // a line holds no points
}

TEST_F(PhysicsTest, QueriesSeeNewCollidersAtOnceAndMovedOnesAfterTheNextStep) {
    auto* box = StaticBox("Box", {0, 0}, {1, 1});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);
    box->gameObject()->SetPosition({10, 0});
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), box);  // as of the last step
    Steps(1);
    EXPECT_EQ(Physics2D::OverlapPoint({0, 0}), nullptr);
    EXPECT_EQ(Physics2D::OverlapPoint({10, 0}), box);
    // The box now spans x 8 to 12. The probe at 11.5 lies outside the old width (9.5 to 10.5), so
    // only a query that syncs first can find it, with no step in between.
    box->size = {4, 1};
    Physics2D::autoSyncTransforms = true;
    auto* found = Physics2D::OverlapPoint({11.5f, 0});
    Physics2D::autoSyncTransforms = false;
    EXPECT_EQ(found, box);
}

// The scenery-only probe gives what the full query gives without the moving bodies, in the same
// order, however the scenery changed since the last probe: a collider created, moved, resized,
// switched off or destroyed, a body's type changed.
TEST_F(PhysicsTest, StaticOnlyOverlapsFollowEveryChangeToTheScenery) {
    auto staticOnly = [](Vec2 at, float r) {
        return Names(Physics2D::OverlapCircleAll(at, r, Physics2D::kAllLayers, Physics2D::Bodies::Static));
    };
    StaticBox("Floor", {0, -1}, {10, 1});
    auto* zone = StaticBox("Stock1", {0, 0}, {10, 4}, true);
    BoxBody("Zombie", {1, 0});
    auto* crate = BoxBody("Crate", {-1, 0});
    // The crate keeps its Rigidbody2D; the static-only query goes by body type, not by whether a
    // body is present.
    crate->bodyType = RigidbodyType2D::Static;
    Steps(1);
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll({0, 0}, 2)),
              (std::vector<std::string>{"Floor", "Stock1", "Zombie", "Crate"}));
    EXPECT_EQ(staticOnly({0, 0}, 2), (std::vector<std::string>{"Floor", "Stock1", "Crate"}));

    auto* fresh = StaticBox("Barrikade", {0.5f, 0.5f}, {0.5f, 1});  // seen at once
    EXPECT_EQ(staticOnly({0, 0}, 2), (std::vector<std::string>{"Floor", "Stock1", "Crate", "Barrikade"}));
    fresh->gameObject()->SetPosition({20, 0});
    Steps(1);
    EXPECT_EQ(staticOnly({0, 0}, 2), (std::vector<std::string>{"Floor", "Stock1", "Crate"}));
    EXPECT_EQ(staticOnly({20, 0}, 0.5f), (std::vector<std::string>{"Barrikade"}));
    // Stock1 reaches up to y = 2 and covers this spot; Floor's top, at -0.5, is out of reach.
    EXPECT_EQ(staticOnly({3, 1}, 0.5f), (std::vector<std::string>{"Stock1"}));
    zone->size = {1, 1};
    Steps(1);
    EXPECT_TRUE(staticOnly({3, 1}, 0.5f).empty());
    // Two changes in one step: Stock1 leaves by being disabled, the crate by becoming dynamic.
    zone->SetEnabled(false);
    crate->bodyType = RigidbodyType2D::Dynamic;
    Steps(1);
    EXPECT_EQ(staticOnly({0, 0}, 2), (std::vector<std::string>{"Floor"}));
    zone->SetEnabled(true);
    Engine::Get().Destroy(fresh->gameObject());
    Steps(1);
    // Stock1 returns at its reduced 1 by 1 size, still around the origin, and keeps its place
    // after Floor. The crate is still dynamic, so it stays out.
    EXPECT_EQ(staticOnly({0, 0}, 2), (std::vector<std::string>{"Floor", "Stock1"}));
    EXPECT_TRUE(staticOnly({20, 0}, 0.5f).empty());
}
