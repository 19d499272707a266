// Floor routing in the house: the withheld offers of the early days keep zombies on the lower
// floors; a zombie turned away from a ladder its path wants walks to the ladder the routing sends
// it to instead; and a chase through the house repeats exactly with the same seed.
#include <cstring>

#include "world_fixture.h"

using namespace ls;

namespace {

class RoutingTest : public lstest::WorldTest {
  protected:
    EnemyAI* Spawn(const std::string& point, const char* tmpl = "zombie_standart") {
        GameObject* z = Engine::Get().Instantiate(tmpl, Obj(point)->position());
        z->GetComponent<Enemy>()->maxHealth = 100000;
        return z->GetComponent<EnemyAI>();
    }
    // Runs `seconds`, noting the highest the zombie got.
    float HighestOver(EnemyAI* ai, double seconds) {
        float top = ai->gameObject()->position().y;
        double until = Time::time() + seconds;
        while (Time::time() < until) {
            Step();
            top = std::max(top, ai->gameObject()->position().y);
        }
        return top;
    }
    // A path from the zombie straight up (or along the floor), as the path-finder might give.
    static void GivePath(EnemyAI* ai, Vec2 step) {
        Path p;
        Vec2 at = ai->gameObject()->position();
        for (int i = 1; i <= 20; ++i) p.vectorPath.push_back(at + step * (0.8f * i));
        ai->OnPathComplete(p);
    }
};

}  // namespace

TEST_F(RoutingTest, OnTheFirstDaysZombiesStayOnTheGroundFloor) {
    LoadWorld("house_base.json", 3, {-5, 4.2f});
    EnemyAI* ai = Spawn("SpawnPoint1");
    EXPECT_LT(HighestOver(ai, 60), -9.0f);
    EXPECT_EQ(ai->enemyTag, "Stock1");
}

TEST_F(RoutingTest, OnDaysSixToTenZombiesGetNoHigherThanTheFirstSpace) {
    LoadWorld("house_base.json", 8, {-5, 4.2f});
    EnemyAI* ai = Spawn("SpawnPoint1");
    float top = HighestOver(ai, 60);
    EXPECT_GT(top, -4.0f);  // up the first ladder ...
    EXPECT_LT(top, -3.4f);  // ... and no further
    EXPECT_EQ(ai->enemyTag, "MeshEtash1");
}

TEST_F(RoutingTest, TurnedAwayAtTheFarShaftTheZombieCrossesToTheOtherLadder) {
    // The player on the left of storey 5; a zombie at the right shaft of the space below, its
    // path heading up that shaft (towards the roof), is sent across to the left shaft.
    LoadWorld("house_base.json", 45, {-5, 18.2f});
    Step();
    EnemyAI* ai = Spawn("RPoint8");
    Step();
    GivePath(ai, {0, 1});
    Trigger("RPoint8")->Route(*ai);
    EXPECT_EQ(ai->detour.Get(), Obj("LPoint8"));
    EXPECT_FALSE(ai->ladderOn);
    // The trigger at the other ladder routes it, which ends the detour, and offers the climb.
    ai->gameObject()->SetPosition(Obj("LPoint8")->position());
    Trigger("LPoint8")->Route(*ai);
    EXPECT_EQ(ai->detour.Get(), nullptr);
    EXPECT_TRUE(ai->ladderOn);
    EXPECT_TRUE(ai->visheNishe);
}

TEST_F(RoutingTest, OnlyAZombieHeadingUpTheRoofLadderIsSentBackToTheMainLadder) {
    LoadWorld("house_base.json", 45, {5, 18.2f});  // the player on the right of storey 5
    Step();
    EnemyAI* passing = Spawn("LPoint10");
    EnemyAI* climbing = Spawn("LPoint10");
    Step();
    GivePath(passing, {1, 0});   // walking by along the floor
    GivePath(climbing, {0, 1});  // up the roof ladder
    Trigger("LPoint10")->Route(*passing);
    Trigger("LPoint10")->Route(*climbing);
    EXPECT_EQ(passing->detour.Get(), nullptr);
    EXPECT_EQ(climbing->detour.Get(), Obj("LPoint9"));
    EXPECT_FALSE(climbing->ladderOn);
}

TEST_F(RoutingTest, ADetourEndsWhenThePlayerChangesZone) {
    LoadWorld("house_base.json", 45, {-5, 18.2f});
    Step();
    EnemyAI* ai = Spawn("RPoint8");
    Step();
    GivePath(ai, {0, 1});
    Trigger("RPoint8")->Route(*ai);
    ASSERT_TRUE(ai->detour);
    Obj("Player")->SetPosition({5, 4.3f});  // down to the right of storey 3
    for (int i = 0; i < 40 && ai->detour; ++i) Step();
    EXPECT_FALSE(ai->detour);
}

TEST_F(RoutingTest, TheSameSeedGivesTheSameChaseStepForStep) {
    auto run = [this] {
        Random::Seed(42);
        LoadWorld("house_base.json", 45, {5, 11.2f});
        const char* kinds[] = {"zombie_standart", "zombie_bear", "zombie_rat", "zombie_stump",
                               "zombie_rugby"};
        for (int i = 0; i < 10; ++i) Spawn("SpawnPoint" + std::to_string(i + 1), kinds[i % 5]);
        for (int i = 0; i < 60 * 25; ++i) Step();
        uint64_t hash = 1469598103934665603ull;
        for (EnemyAI* ai : Engine::Get().FindObjectsOfType<EnemyAI>()) {
            Vec2 p = ai->gameObject()->position();
            for (float f : {p.x, p.y}) {
                uint32_t bits;
                std::memcpy(&bits, &f, 4);
                hash = (hash ^ bits) * 1099511628211ull;
            }
            hash = (hash ^ static_cast<uint64_t>(ai->ladderOn + 2 * ai->babahh)) * 1099511628211ull;
        }
        return hash;
    };
    uint64_t first = run();
    EXPECT_EQ(run(), first);
}
