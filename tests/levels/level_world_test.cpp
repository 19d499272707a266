// The three level worlds as the level run, the zombies' floor routing and the player's controller
// rely on them: every floor zone and ladder end exists once, the player stands on each floor on
// the side of every routing threshold that leads zombies towards that floor, each ladder segment
// joins the floors it says and can be climbed all the way, spawn points stand on the ground where
// they should, and every scene of the build list loads. The game's own scenes are also played
// through their controls where their wiring matters: the survival clock and the first remark start
// with the fight, and the house pause menu's restart replays the day without recording anything.
//
// Standing heights are measured, not read from the files: a body of the player's size is dropped
// on each floor and the physics says where its feet come to rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "levels/count_enemy.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/scene_loader.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/physics_system.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/ui/widgets.h"
#include "platform/view/view.h"
#include "player/player_health.h"
#include "shared/level_table.h"
#include "shared/saved_keys.h"
#include "support/engine_test.h"
#include "zombies/respown_object.h"
#include "zombies/schedule.h"

using namespace ls;

namespace {

const std::string kAssets = LS_SOURCE_ASSET_DIR;
// The player's body, as its template has it: feet at the origin.
constexpr float kPlayerHalfWidth = 0.3f, kPlayerHeight = 1.8f;

// Zone tags that a zombie's ground check never takes as its zone.
bool IsZoneTag(const std::string& tag) {
    return tag != "Enemy" && tag != "zombiePoint" && tag != "Untagged" && tag != "Ladder" && !tag.empty();
}

class LevelWorldTest : public lstest::GameAssetsTest {
  protected:
    static void Load(const std::string& scene) { LoadScene(scene); }
    /// Taps a control at once, seen or not (the frame is the test's to step).
    static void Tap(const std::string& name) { Obj(name)->GetComponent<Button>()->Tap(); }
    static std::string TextOf(const std::string& name) { return Obj(name)->GetComponent<Text>()->text; }
    static int CountNamed(const std::string& name) {
        int n = 0;
        for (auto& o : Engine::Get().objects()) n += o->name == name && !o->IsDestroying();
        return n;
    }

    /// A body of the player's size (feet at its origin), dropped just above (x, y).
    GameObject* Probe(float x, float y) {
        GameObject* p = Engine::Get().CreateObject("Probe");
        p->layer = Layers::NameToLayer("Player");
        p->tag = "Probe";
        p->SetPosition({x, y + 0.4f});
        p->AddComponent<Rigidbody2D>()->constraints = RigidbodyConstraints2D::FreezeRotation;
        auto* box = p->AddComponent<BoxCollider2D>();
        box->size = {2 * kPlayerHalfWidth, kPlayerHeight};
        box->offset = {0, kPlayerHeight / 2};
        return p;
    }
    /// The floor tags a player's ground probe finds at these feet (radius 0.2, Ground layer).
    static std::vector<std::string> TagsUnderFeet(Vec2 feet) {
        std::vector<std::string> tags;
        for (Collider2D* c :
             Physics2D::OverlapCircleAll(feet + Vec2{0, 0.02f}, 0.2f, Layers::GetMask({"Ground"})))
            if (c->gameObject()->tag != "Probe") tags.push_back(c->gameObject()->tag);
        return tags;
    }
    /// The zone a zombie whose feet are here takes: the last zone-tagged collider within 0.4 of
    /// its ground check, as the zombies read it.
    static std::string ZombieZoneAt(Vec2 feet) {
        std::string zone;
        for (Collider2D* c : Physics2D::OverlapCircleAll(feet + Vec2{0, 0.04f}, 0.4f))
            if (IsZoneTag(c->gameObject()->tag)) zone = c->gameObject()->tag;
        return zone;
    }
    /// Whether a collider tagged "Ladder" (a climbing zone) covers the point.
    static bool InLadderZone(Vec2 p) {
        for (Collider2D* c : Physics2D::OverlapPointAll(p))
            if (c->gameObject()->tag == "Ladder" && c->isTrigger) return true;
        return false;
    }
    /// Whether something that carries a zombie lies just under the point.
    static bool CarriesZombie(Vec2 p) {
        int enemy = Layers::NameToLayer("Enemy");
        for (Collider2D* c : Physics2D::OverlapPointAll(p - Vec2{0, 0.05f}))
            if (!c->isTrigger && Layers::Collide(c->gameObject()->layer, enemy)) return true;
        return false;
    }
    /// A ladder end: named and tagged the same, exactly once, with its routing trigger.
    void ExpectLadderEnd(const std::string& name) {
        EXPECT_EQ(CountNamed(name), 1) << name;
        auto tagged = Engine::Get().FindGameObjectsWithTag(name);
        ASSERT_EQ(tagged.size(), 1u) << name;
        GameObject* o = tagged[0];
        EXPECT_EQ(o->name, name);
        EXPECT_NE(o->GetComponentByName("TriggerStock"), nullptr) << name;
        auto* box = o->GetComponent<BoxCollider2D>();
        ASSERT_NE(box, nullptr) << name;
        EXPECT_TRUE(box->isTrigger) << name;
    }
    /// Whether a player's box (feet at `feet`) would overlap anything solid to the player.
    static bool PlayerBlockedAt(Vec2 feet) {
        int player = Layers::NameToLayer("Player");
        for (float dx : {-kPlayerHalfWidth + 0.01f, 0.0f, kPlayerHalfWidth - 0.01f})
            for (float dy : {0.0f, 0.45f, 0.9f, 1.35f, kPlayerHeight - 0.01f})
                for (Collider2D* c : Physics2D::OverlapPointAll(feet + Vec2{dx, dy}))
                    if (!c->isTrigger && Layers::Collide(c->gameObject()->layer, player)) return true;
        return false;
    }
    /// The ladder between two ends: a climbing zone runs from the lower end's floor to above the
    /// upper end's, both ends (where a zombie slides) lie in its shaft, a player the zone holds
    /// climbs the whole way without touching a slab, and a player who walks into the shaft lands
    /// in the zone.
    static void ExpectClimbable(GameObject* lower, GameObject* upper) {
        SCOPED_TRACE(lower->name + " to " + upper->name);
        Vec2 a = lower->position(), b = upper->position();
        const Bounds2D* zone = nullptr;
        Bounds2D found;
        for (GameObject* z : Engine::Get().FindGameObjectsWithTag("Ladder")) {
            auto* box = z->GetComponent<BoxCollider2D>();
            if (!box || !box->isTrigger) continue;
            Bounds2D bb = box->bounds();
            if (bb.min.y <= a.y + 0.01f && bb.max.y >= b.y + 0.9f &&
                std::abs(bb.center().x - (a.x + b.x) / 2) < 1.5f) {
                found = bb;
                zone = &found;
            }
        }
        ASSERT_NE(zone, nullptr) << "no climbing zone";
        // The shaft is the hatch under the upper end.
        float shaftHalf = 0;
        for (Collider2D* c : Physics2D::OverlapPointAll(b - Vec2{0, 0.1f}))
            if (c->gameObject()->layer == Layers::NameToLayer("Hatch")) shaftHalf = c->bounds().extents().x;
        ASSERT_GT(shaftHalf, 0) << "no hatch under the upper end";
        float cx = zone->center().x, zoneHalf = zone->extents().x;
        EXPECT_LT(std::abs(a.x - cx), shaftHalf) << "the lower end is in the shaft";
        EXPECT_LT(std::abs(b.x - cx), shaftHalf) << "the upper end is in the shaft";
        // A player walking off a floor into the shaft starts to fall with its centre half a body
        // inside the edge; the zone must catch it within a few centimetres more.
        EXPECT_LE(shaftHalf - kPlayerHalfWidth - 0.1f, zoneHalf + kPlayerHalfWidth)
            << "a player dropping in is caught";
        float reach = zoneHalf + kPlayerHalfWidth - 0.01f;  // the farthest a held player's centre can be
        for (float x : {cx - reach, cx, cx + reach})
            for (float y = a.y + 0.05f; y <= b.y + 0.3f; y += 0.1f)
                EXPECT_FALSE(PlayerBlockedAt({x, y})) << "a climbing player bumps at " << x << ", " << y;
    }
};

// ------------------------------------------------------------------------------------------------
// The house

// The floors of the house bottom to top; storeys 2 to 5 have a left and a right half.
struct HouseFloor {
    int level;        // 0 ground .. 9 roof
    std::string tag;  // the zone
    float probeX;
};
const std::vector<HouseFloor> kHouseFloors = {
    {0, "Stock1", -5}, {1, "MeshEtash1", -5}, {1, "MeshEtash1", 5}, {2, "LStock2", -5},
    {2, "RStock2", 5}, {3, "MeshEtash2", -5}, {3, "MeshEtash2", 5}, {4, "LStock3", -5},
    {4, "RStock3", 5}, {5, "MeshEtash3", -5}, {5, "MeshEtash3", 5}, {6, "LStock4", -5},
    {6, "RStock4", 5}, {7, "MeshEtash4", -5}, {7, "MeshEtash4", 5}, {8, "LStock5", -5},
    {8, "RStock5", 5}, {9, "Dach", 0}};

// A ladder end's floor and the height at which its routing switches from "down" to "up".
struct RoutingPoint {
    int index;          // LPoint<index> / RPoint<index>
    int level;          // the floor it stands on
    float left, right;  // thresholds of the left and right trigger
    bool inclusive;     // "y >= t" rather than "y > t" counts as above
};
const std::vector<RoutingPoint> kHouseRouting = {
    {1, 0, -4, -4, true},          {2, 1, -4.75f, -4.75f, false}, {3, 2, -1.19f, -1.19f, false},
    {4, 3, 2.35f, 2.35f, false},   {5, 4, 5.77f, 5.77f, false},   {6, 5, 9.42f, 9.42f, false},
    {7, 6, 12.88f, 12.88f, false}, {8, 7, 16.51f, 16.51f, false}, {9, 8, 19.93f, 19.93f, true},
    {10, 8, 22, 21, false},        {11, 9, 27.11f, 27.11f, false}};

std::string HouseZoneOf(int index, bool left) {
    static const char* const kLevels[] = {"Stock1",     "MeshEtash1", "Stock2",     "MeshEtash2", "Stock3",
                                          "MeshEtash3", "Stock4",     "MeshEtash4", "Stock5",     "Dach"};
    int level = kHouseRouting[index - 1].level;
    std::string z = kLevels[level];
    if (z.rfind("Stock", 0) == 0 && level > 0) z = (left ? "L" : "R") + z;
    return z;
}

TEST_F(LevelWorldTest, HouseZonesAndLadderEndsExistOnce) {
    Load("Day_1");
    for (const char* tag :
         {"Stock1", "LStock2", "LStock3", "LStock4", "LStock5", "RStock2", "RStock3", "RStock4", "RStock5",
          "MeshEtash1", "MeshEtash2", "MeshEtash3", "MeshEtash4", "Dach"}) {
        auto found = Engine::Get().FindGameObjectsWithTag(tag);
        ASSERT_EQ(found.size(), 1u) << tag;
        EXPECT_EQ(found[0]->layer, Layers::NameToLayer("Ground")) << tag;
        EXPECT_NE(found[0]->GetComponent<BoxCollider2D>(), nullptr) << tag;
    }
    for (const char* side : {"L", "R"})
        for (int i = 1; i <= 11; ++i) ExpectLadderEnd(side + std::string("Point") + std::to_string(i));
    for (const char* name :
         {"GameManager",     "Player",         "Main Camera", "RespownObject",     "Banner Ad",
          "Interstitial Ad", "AudioManager",   "ZoneDead",    "ShieldLeft",        "ShieldRight",
          "Fixed Joystick",  "ButtonFire",     "ButtonReady", "InventoryScreen",   "ShopScreen",
          "TimerForZombie",  "FightCountdown", "YouSurvived", "ResaultTextPlayer", "Panel (1)",
          "StarEmpty1",      "StarEmpty2",     "StarEmpty3",  "StarFull1",         "StarFull2",
          "StarFull3",       "GameOver",       "PauseMenu"})
        EXPECT_EQ(CountNamed(name), 1) << name;
    EXPECT_FALSE(Obj("RespownObject")->activeSelf());
    EXPECT_TRUE(Obj("ZoneDead")->GetComponent<BoxCollider2D>()->isTrigger);
    // Hatches carry zombies over the shafts but let the player climb through.
    EXPECT_TRUE(Layers::Collide(Layers::NameToLayer("Hatch"), Layers::NameToLayer("Enemy")));
    EXPECT_FALSE(Layers::Collide(Layers::NameToLayer("Hatch"), Layers::NameToLayer("Player")));
}

TEST_F(LevelWorldTest, HouseFloorsStandOnTheRightSideOfEveryRoutingThreshold) {
    Load("Day_1");
    std::vector<GameObject*> probes;
    for (auto& f : kHouseFloors) probes.push_back(Probe(f.probeX, Obj(f.tag)->position().y));
    Frames(90);

    std::map<int, std::vector<float>> standing;  // level -> measured heights
    for (size_t i = 0; i < kHouseFloors.size(); ++i) {
        const HouseFloor& f = kHouseFloors[i];
        Vec2 feet = probes[i]->position();
        EXPECT_NEAR(feet.y, Obj(f.tag)->position().y, 0.02) << f.tag << " at x " << f.probeX;
        auto tags = TagsUnderFeet(feet);
        EXPECT_EQ(tags, std::vector<std::string>{f.tag}) << "ground probe on " << f.tag;
        standing[f.level].push_back(feet.y);
    }
    for (int level = 1; level <= 9; ++level)
        EXPECT_GT(*std::min_element(standing[level].begin(), standing[level].end()),
                  *std::max_element(standing[level - 1].begin(), standing[level - 1].end()) + 2.5f)
            << "room for the player above level " << level - 1;

    // A floor above a ladder end stands above its threshold, every other floor below it, so an
    // offer always leads towards the player's floor: every floor, the first service floor too, can
    // be reached from the ground. A service floor's own ladder ends make no offer while the player
    // stands on it (the controller switches them off there), so its height is free at those ends.
    for (const RoutingPoint& p : kHouseRouting)
        for (bool left : {true, false}) {
            float t = left ? p.left : p.right;
            for (auto& [level, heights] : standing)
                for (float y : heights) {
                    bool above = p.inclusive ? y >= t : y > t;
                    const bool switchedOff = p.index % 2 == 0 && p.index <= 8 && level == p.level;
                    if (switchedOff) continue;
                    bool wantAbove = level > p.level;
                    EXPECT_EQ(above, wantAbove) << (left ? "L" : "R") << "Point" << p.index << " threshold "
                                                << t << ", floor level " << level << " at y " << y;
                }
        }
}

TEST_F(LevelWorldTest, HouseLadderSegmentsJoinTheFloorsTheyName) {
    Load("Day_1");
    Frames(1);
    for (bool left : {true, false}) {
        std::string side = left ? "L" : "R";
        auto end = [&](int i) { return Obj(side + "Point" + std::to_string(i)); };
        for (int i = 1; i <= 11; ++i) {
            GameObject* e = end(i);
            std::string zone = HouseZoneOf(i, left);
            EXPECT_NEAR(e->position().y, Obj(zone)->position().y, 1e-4) << e->name << " on " << zone;
            EXPECT_EQ(ZombieZoneAt(e->position()), zone) << "zone of a zombie at " << e->name;
            EXPECT_TRUE(CarriesZombie(e->position())) << "a zombie at " << e->name << " has a floor under it";
            EXPECT_EQ(e->position().x < 0, left) << e->name;
        }
        // 1-2-...-9 is the long ladder, 10-11 the roof ladder; 9 and 10 are both on storey 5.
        for (int i = 1; i <= 8; ++i) ExpectClimbable(end(i), end(i + 1));
        ExpectClimbable(end(10), end(11));
        EXPECT_EQ(HouseZoneOf(9, left), HouseZoneOf(10, left));
        EXPECT_FALSE(InLadderZone((end(9)->position() + end(10)->position()) * 0.5f + Vec2{0, 0.9f}))
            << "storey 5 is walked between " << side << "Point9 and " << side << "Point10";
    }
}

TEST_F(LevelWorldTest, HouseSpawnPointsStandOnTheYardOutsideTheWalls) {
    Load("Day_1");
    Frames(1);
    float wallMin = 1e9f, wallMax = -1e9f;
    for (const char* w : {"WallOuterLeft", "WallOuterRight"}) {
        Bounds2D b = Obj(w)->GetComponent<BoxCollider2D>()->bounds();
        wallMin = std::min(wallMin, b.min.x);
        wallMax = std::max(wallMax, b.max.x);
    }
    for (int i = 1; i <= 10; ++i) {
        std::string name = "SpawnPoint" + std::to_string(i);
        ASSERT_EQ(CountNamed(name), 1) << name;
        Vec2 p = Obj(name)->position();
        EXPECT_TRUE(p.x < wallMin || p.x > wallMax) << name << " at x " << p.x;
        RaycastHit2D hit = Physics2D::Raycast(p, {0, -1}, 1.0f, Layers::GetMask({"Ground"}));
        ASSERT_TRUE(hit) << name;
        EXPECT_EQ(hit.collider->gameObject()->tag, "Stock1") << name;
    }
    // Levels 1 to 5 send every zombie from point 1: it must reach the house on the ground.
    EXPECT_LT(std::abs(Obj("SpawnPoint1")->position().x), std::abs(Obj("SpawnPoint9")->position().x));
}

// ------------------------------------------------------------------------------------------------
// The sewer and the dark forest: separate ladders, each a lower and an upper end.

struct Ladder {
    std::string lower, upper;
    float lowerOffersAt;     // the lower end offers the ladder when the player is at y >= this
    float upperOffersBelow;  // the upper end offers it when the player is at y < this
    std::string lowerFloor, upperFloor;
};
struct World {
    std::string scene;
    std::vector<std::pair<std::string, float>> floors;  // tag and probe x
    std::vector<Ladder> ladders;
    std::string playerFloor;  // where the player starts
};
const std::vector<World> kSurvivalWorlds = {
    {"Basement_level_1",
     {{"Sewer1", -5}, {"Sewer2", -5}, {"Sewer3", -5}, {"Sewer4", -5}},
     {{"LPoint1", "LPoint2", -47, -33, "Sewer1", "Sewer2"},
      {"LPoint3", "LPoint4", -47, -33, "Sewer1", "Sewer2"},
      {"LPoint5", "LPoint6", -27, -19, "Sewer2", "Sewer3"},
      {"LPoint7", "LPoint8", -12, -2.3f, "Sewer3", "Sewer4"},
      {"LPoint9", "LPoint10", -12, -2.3f, "Sewer3", "Sewer4"}},
     "Sewer4"},
    {"Cave_level_1",
     {{"ForestCave", -41}, {"ForestGround", 10}, {"ForestCanopy", -26}},
     {{"LPoint1", "LPoint2", -2.5f, -2.5f, "ForestCave", "ForestGround"},
      {"LPoint3", "LPoint4", 0, 6, "ForestGround", "ForestCanopy"},
      {"LPoint5", "LPoint6", 6, 11, "ForestGround", "ForestCanopy"},
      {"LPoint7", "LPoint8", 7, 11, "ForestGround", "ForestCanopy"},
      {"LPoint9", "LPoint10", 7, 12, "ForestGround", "ForestCanopy"},
      {"RPoint1", "RPoint2", 13, 19, "ForestGround", "ForestCanopy"},
      {"RPoint3", "RPoint4", 11, 19, "ForestGround", "ForestCanopy"},
      {"RPoint5", "RPoint6", 12.5f, 19, "ForestGround", "ForestCanopy"},
      {"RPoint7", "RPoint8", 17, 19, "ForestGround", "ForestCanopy"},
      {"RPoint9", "RPoint10", 7, 15, "ForestGround", "ForestCanopy"}},
     "ForestGround"}};

TEST_F(LevelWorldTest, SurvivalLaddersOfferThemselvesExactlyWhenThePlayerIsOnTheOtherFloor) {
    for (const World& w : kSurvivalWorlds) {
        SCOPED_TRACE(w.scene);
        Load(w.scene);
        std::vector<GameObject*> probes;
        for (auto& [tag, x] : w.floors) {
            ASSERT_EQ(Engine::Get().FindGameObjectsWithTag(tag).size(), 1u) << tag;
            probes.push_back(Probe(x, Obj(tag)->position().y));
        }
        Frames(90);
        std::map<std::string, float> standing;
        for (size_t i = 0; i < probes.size(); ++i) {
            const std::string& tag = w.floors[i].first;
            standing[tag] = probes[i]->position().y;
            EXPECT_NEAR(standing[tag], Obj(tag)->position().y, 0.02) << tag;
            EXPECT_EQ(TagsUnderFeet(probes[i]->position()), std::vector<std::string>{tag}) << tag;
        }
        EXPECT_NEAR(Obj("Player")->position().y, Obj(w.playerFloor)->position().y, 0.05)
            << "the player's start";
        std::set<std::string> ends;
        for (const Ladder& l : w.ladders) {
            ExpectLadderEnd(l.lower);
            ExpectLadderEnd(l.upper);
            ends.insert(l.lower);
            ends.insert(l.upper);
            float lo = standing[l.lowerFloor], hi = standing[l.upperFloor];
            EXPECT_LT(lo, l.lowerOffersAt) << l.lower;
            EXPECT_LE(l.lowerOffersAt, hi) << l.lower;
            EXPECT_LT(lo, l.upperOffersBelow) << l.upper;
            EXPECT_LE(l.upperOffersBelow, hi) << l.upper;
            for (auto& [tag, y] : standing)
                EXPECT_FALSE(y > lo && y < hi)
                    << tag << " lies between the floors of " << l.lower << "-" << l.upper;
            GameObject* a = Obj(l.lower);
            GameObject* b = Obj(l.upper);
            EXPECT_NEAR(a->position().y, Obj(l.lowerFloor)->position().y, 1e-4) << l.lower;
            EXPECT_NEAR(b->position().y, Obj(l.upperFloor)->position().y, 1e-4) << l.upper;
            EXPECT_EQ(ZombieZoneAt(a->position()), l.lowerFloor) << l.lower;
            EXPECT_EQ(ZombieZoneAt(b->position()), l.upperFloor) << l.upper;
            EXPECT_TRUE(CarriesZombie(a->position())) << l.lower;
            EXPECT_TRUE(CarriesZombie(b->position())) << l.upper;
            ExpectClimbable(a, b);
        }
        for (const char* side : {"L", "R"})
            for (int i = 1; i <= 11; ++i) {
                std::string name = side + std::string("Point") + std::to_string(i);
                if (!ends.count(name)) {
                    EXPECT_EQ(CountNamed(name), 0) << name << " is not a ladder end here";
                }
            }
        for (int i = 1; i <= 10; ++i) {
            std::string name = "SpawnPoint" + std::to_string(i);
            if (i > 6) {
                EXPECT_EQ(CountNamed(name), 0) << name;
                continue;
            }
            ASSERT_EQ(CountNamed(name), 1) << name;
            RaycastHit2D hit =
                Physics2D::Raycast(Obj(name)->position(), {0, -1}, 1.0f, Layers::GetMask({"Ground"}));
            ASSERT_TRUE(hit) << name;
            EXPECT_TRUE(standing.count(hit.collider->gameObject()->tag)) << name << " stands on a floor";
        }
        for (const char* name :
             {"GameManager", "Player", "RespownObject", "CountTimeText", "CountResultTextInsta",
              "YouSurvivedKanalOrWald", "ButtonStart", "Fixed Joystick", "ButtonFire"})
            EXPECT_EQ(CountNamed(name), 1) << name;
    }
}

// ------------------------------------------------------------------------------------------------
// Every scene of the build list

TEST_F(LevelWorldTest, EveryBuildListSceneLoadsAndTheDarkDaysAreDark) {
    const std::set<int> dark = {8, 18, 27, 36, 47};
    // Build indices 0..60 are the game's scenes (tools may add their own beyond them).
    for (int i = 0; i <= 60; ++i) {
        const SceneInfo* s = Engine::Get().FindScene(i);
        ASSERT_NE(s, nullptr) << i;
        SCOPED_TRACE(s->name);
        ASSERT_NO_THROW(Engine::Get().LoadSceneNow(*s));
        ASSERT_NO_THROW(Frames(2));
        if (i < 1 || i > 50) continue;
        Camera2D* cam = Camera2D::Main();
        ASSERT_NE(cam, nullptr);
        EXPECT_EQ(cam->darkness.a > 0, dark.count(i) == 1) << "darkness of day " << i;
        if (dark.count(i)) {
            EXPECT_GE(Engine::Get().FindObjectsOfType<Light2D>().size(), 10u) << "lights of day " << i;
        }
    }
}

// ------------------------------------------------------------------------------------------------
// The base scenes share by extending, not by copies

TEST_F(LevelWorldTest, NoTwoBaseScenesDefineAnObjectAlike) {
    // Object path -> its definition (children aside) and the base file that has it.
    std::map<std::string, std::map<std::string, std::string>> seen;
    std::vector<std::string> copies;
    std::function<void(const nlohmann::json&, const std::string&, const std::string&)> walk =
        [&](const nlohmann::json& objects, const std::string& prefix, const std::string& file) {
            for (const auto& o : objects) {
                std::string path = prefix + o.at("name").get<std::string>();
                nlohmann::json own = o;
                own.erase("name");
                own.erase("children");
                if (!own.empty()) {
                    for (auto& [other, text] : seen[path])
                        if (text == own.dump()) copies.push_back(path + " in " + other + " and " + file);
                    seen[path][file] = own.dump();
                }
                if (o.contains("children")) walk(o["children"], path + "/", file);
            }
        };
    size_t bases = 0;
    for (const auto& f : std::filesystem::directory_iterator(kAssets + "/scenes")) {
        std::string file = f.path().filename().string();
        if (!file.ends_with("_base.json")) continue;
        ++bases;
        std::ifstream in(f.path());
        walk(nlohmann::json::parse(in).at("objects"), "", file);
    }
    EXPECT_GE(bases, 5u);
    EXPECT_EQ(copies, std::vector<std::string>{});
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// The scenes played through their controls

TEST_F(LevelWorldTest, TheSurvivalClockStartsWithTheFightAndTheScheduleRunsItsFullTime) {
    for (const char* scene : {"Basement_level_2", "Cave_level_2"}) {
        SCOPED_TRACE(scene);
        Load(scene);
        Frames(1);
        const int level = Engine::Get().activeScene().buildIndex;
        Tap("ButtonStart");
        auto* counter = Obj("GameManager")->GetComponent<CountEnemy>();
        while (!Shown("RespownObject")) {
            EXPECT_GT(counter->timeGame, 1e6) << "until the fight starts the default runs";
            Frames(1);
        }
        EXPECT_NEAR(counter->timeGame, levels::SurvivalTimeOf(level), 1e-3) << "set as the fight starts";
        // Everything the schedule releases before the clock's last 0.3 s comes.
        int due = 0;
        for (const ScheduleEntry& e : LoadSchedule(level).entries)
            due += e.delay < levels::SurvivalTimeOf(level) - 0.3 - 0.05;
        while (CountEnemy::outcome == "running") {
            if (auto* h = Obj("Player")->GetComponent<PlayerHealth>()) h->TakeDamage(-100);  // he holds out
            Frames(1);
        }
        EXPECT_EQ(CountEnemy::outcome, "survived");
        EXPECT_EQ(Obj("RespownObject")->GetComponent<RespownObject>()->spawned, due);
    }
}

TEST_F(LevelWorldTest, RestartInThePauseMenuPlaysTheSameDayAgainAndRecordsNothing) {
    Load("Day_2");
    Frames(1);
    Tap("ButtonReady");
    Frames(120);
    Tap("ButtonPause");
    Frames(1);
    ASSERT_TRUE(Shown("PauseMenu"));
    GameObject* before = Obj("Player");
    Tap("ButtonRestart");
    for (int i = 0; i < 60 * 15 && Obj("Player") == before; ++i) {
        // the loading screen waits for a tap once the day is ready
        Input::Get().BeginFrame();
        if (Shown("PressAnyKey")) Input::Get().InjectKey("Space", true);
        Engine::Get().Frame(1.0f / 60);
        Input::Get().InjectKey("Space", false);
    }
    ASSERT_NE(Obj("Player"), before) << "the level is loaded again";
    Frames(1);
    EXPECT_EQ(Engine::Get().activeScene().name, "Day_2");
    EXPECT_FLOAT_EQ(Time::timeScale(), 1);
    EXPECT_FALSE(Shown("PauseMenu"));
    EXPECT_FALSE(Settings::Get().HasKey(keys::LevelFood(2))) << "no stars recorded";
    EXPECT_FALSE(Settings::Get().HasKey(keys::LevelFood(3))) << "the next day stays shut";
}

TEST_F(LevelWorldTest, TheFirstSewerAndForestLevelsShowTheBannerAndThenTheRemark) {
    for (const char* scene : {"Basement_level_1", "Cave_level_1"}) {
        SCOPED_TRACE(scene);
        Load(scene);
        Frames(1);
        Tap("ButtonStart");
        bool bannerSeen = false;
        while (!Shown("RespownObject")) {
            bannerSeen |= Shown("FightCountdown");
            EXPECT_FALSE(Shown("FightCountdown") && Shown("Messenger")) << "one over the other";
            Frames(1);
        }
        EXPECT_TRUE(bannerSeen);
        EXPECT_FALSE(Shown("FightCountdown"));
        EXPECT_TRUE(Shown("Messenger")) << "the remark follows the banner";
        EXPECT_FALSE(TextOf("MessengerText").empty());
    }
}
