// Zombies find the player: a zombie of each of the kinds 1 (standard), 26 (bear), 29 (exploding),
// 30 (rat) and 32 (stump), spawned at each spawn point of the house, the sewer and the forest,
// reaches a player standing in every zone of the house and on every level of the sewer and the
// forest, and strikes, within kReachBound game seconds. The player stands still and takes no
// damage that matters; the level is one without withheld offers.
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "world_fixture.h"

using namespace ls;

namespace {

/// The bound this test holds every zombie to, in game seconds from its spawn to its first strike
/// that reaches the player.
constexpr double kReachBound = 150;

struct Kind {
    int number;
    const char* tmpl;
};
const Kind kKinds[] = {{1, "zombie_standart"},
                       {26, "zombie_bear"},
                       {29, "zombie_kamikadze"},
                       {30, "zombie_rat"},
                       {32, "zombie_stump"}};

struct Spot {
    const char* world;  // base scene
    int level;          // build index it runs as
    const char* zone;   // the player's floor (house zone tag, or the floor's name)
    Vec2 at;            // the player's feet
    int spawnPoints;
};

const Spot kSpots[] = {
    {"house_base.json", 45, "Stock1", {0, -9.4f}, 10},
    {"house_base.json", 45, "MeshEtash1", {-5, -3.9f}, 10},
    {"house_base.json", 45, "LStock2", {-5, -1.35f}, 10},
    {"house_base.json", 45, "RStock2", {5, -1.35f}, 10},
    {"house_base.json", 45, "MeshEtash2", {5, 1.25f}, 10},
    {"house_base.json", 45, "LStock3", {-5, 4.2f}, 10},
    {"house_base.json", 45, "RStock3", {5, 4.2f}, 10},
    {"house_base.json", 45, "MeshEtash3", {-5, 7.7f}, 10},
    {"house_base.json", 45, "LStock4", {-5, 11.2f}, 10},
    {"house_base.json", 45, "RStock4", {5, 11.2f}, 10},
    {"house_base.json", 45, "MeshEtash4", {5, 14.7f}, 10},
    {"house_base.json", 45, "LStock5", {-5, 18.2f}, 10},
    {"house_base.json", 45, "RStock5", {5, 18.2f}, 10},
    {"house_base.json", 45, "Dach", {0, 23.4f}, 10},
    {"sewer_base.json", 52, "Sewer1", {0, -49}, 6},
    {"sewer_base.json", 52, "Sewer2", {-6, -30.5f}, 6},
    {"sewer_base.json", 52, "Sewer3", {6, -15.5f}, 6},
    {"sewer_base.json", 52, "Sewer4", {0, 0.5f}, 6},
    {"forest_base.json", 57, "ForestCave", {-41, -5.5f}, 6},
    {"forest_base.json", 57, "ForestGround", {2, -1}, 6},
    {"forest_base.json", 57, "ForestCanopy", {0, 20.5f}, 6},
};

class ReachTest : public lstest::WorldTest, public ::testing::WithParamInterface<Spot> {
  protected:
    struct Runner {
        Handle<GameObject> zombie;
        Handle<Enemy> enemy;
        Handle<EnemyAI> ai;
        double spawnedAt = 0;
        double reachedAt = -1;
        int point = 0;
    };

    // Whether the zombie's strike area, shown, overlaps the player's body.
    bool Strikes(EnemyAI* ai) {
        GameObject* zp = ai->zombiePoint.Get();
        if (!zp || !zp->activeInHierarchy()) return false;
        auto* area = zp->GetComponent<BoxCollider2D>();
        auto* body = Obj("Player")->GetComponent<BoxCollider2D>();
        if (!area || !body) return false;
        // The world box of the area from its transform (it may have been shown this frame).
        Vec2 c = zp->TransformPoint(area->offset);
        Vec2 s = zp->lossyScale();
        Vec2 half{std::fabs(area->size.x * s.x) / 2, std::fabs(area->size.y * s.y) / 2};
        Bounds2D b = body->bounds();
        return c.x - half.x < b.max.x && c.x + half.x > b.min.x && c.y - half.y < b.max.y &&
               c.y + half.y > b.min.y;
    }

    // One line of a zombie's state, for looking into a failure (LS_REACH_TRACE=1).
    static void Trace(const Kind& kind, const Runner& r) {
        EnemyAI* ai = r.ai.Get();
        if (!ai) return;
        Vec2 p = ai->gameObject()->position();
        Vec2 v = ai->gameObject()->GetComponent<Rigidbody2D>()->velocity();
        bool onPath = ai->hasPath && ai->currentWaypoint < static_cast<int>(ai->path.vectorPath.size());
        Vec2 w = onPath ? ai->path.vectorPath[ai->currentWaypoint] : Vec2{};
        std::printf(
            "%6.1f %s@%d at (%6.2f, %6.2f) v (%5.2f, %5.2f) waypoint %d/%zu (%6.2f, %6.2f) zone %s ladder %d "
            "drop %d "
            "detour %s held %d\n",
            Time::time(), kind.tmpl, r.point, p.x, p.y, v.x, v.y, ai->currentWaypoint,
            ai->path.vectorPath.size(), w.x, w.y, ai->enemyTag.c_str(), ai->ladderOn, ai->babahh,
            ai->detour ? ai->detour->name.c_str() : "-", ai->dead);
    }

    // Spawns the zombies at the given points, runs until each has struck the player (or died
    // striking, for the exploding one) or the bound has passed; returns the slowest time.
    double RunUntilReached(const Kind& kind, std::vector<int> points, std::string* failures) {
        std::vector<Runner> runners;
        for (int p : points) {
            GameObject* at = Obj("SpawnPoint" + std::to_string(p));
            EXPECT_NE(at, nullptr) << "SpawnPoint" << p;
            if (!at) continue;
            GameObject* z = Engine::Get().Instantiate(kind.tmpl, at->position(), at->rotation());
            z->GetComponent<Enemy>()->maxHealth = 1000000;  // the player does not fight back here
            if (kind.number == 29) z->GetComponent<Enemy>()->maxHealth = 20;
            runners.push_back({z, z->GetComponent<Enemy>(), z->GetComponent<EnemyAI>(), Time::time(), -1, p});
        }
        double worst = 0;
        const char* trace = std::getenv("LS_REACH_TRACE");  // prints each zombie's state every second
        double nextTrace = Time::time();
        while (true) {
            Step();
            if (trace && Time::time() >= nextTrace) {
                nextTrace += 1;
                for (Runner& r : runners) Trace(kind, r);
            }
            bool allDone = true;
            for (Runner& r : runners) {
                if (r.reachedAt >= 0) continue;
                EnemyAI* ai = r.ai.Get();
                bool blew = kind.number == 29 && (!ai || r.enemy->death);
                if (blew || (ai && Strikes(ai))) {
                    r.reachedAt = Time::time();
                    worst = std::max(worst, r.reachedAt - r.spawnedAt);
                    continue;
                }
                allDone = false;
            }
            if (allDone) break;
            if (Time::time() - runners.front().spawnedAt > kReachBound) {
                for (Runner& r : runners)
                    if (r.reachedAt < 0) {
                        char buf[200];
                        GameObject* z = r.zombie.Get();
                        std::snprintf(buf, sizeof buf,
                                      " [%s from SpawnPoint%d stuck at (%.2f, %.2f) zone %s]", kind.tmpl,
                                      r.point, z ? z->position().x : 0.0, z ? z->position().y : 0.0,
                                      r.ai ? r.ai->enemyTag.c_str() : "-");
                        *failures += buf;
                    }
                return -1;
            }
        }
        for (Runner& r : runners)
            if (GameObject* z = r.zombie.Get()) Engine::Get().Destroy(z);
        Step();
        return worst;
    }
};

}  // namespace

TEST_P(ReachTest, EveryKindFromEverySpawnPointReachesThePlayerAndStrikes) {
    const Spot& spot = GetParam();
    double slowest = 0;
    const char* only = std::getenv("LS_REACH_KIND");  // one kind's number, for looking into a failure
    for (const Kind& kind : kKinds) {
        if (only && std::atoi(only) != kind.number) continue;
        LoadWorld(spot.world, spot.level, spot.at);
        // The exploding zombie's blast would take its neighbours with it: one at a time.
        std::vector<std::vector<int>> groups(1);
        for (int p = 1; p <= spot.spawnPoints; ++p) {
            if (kind.number == 29 && !groups.back().empty()) groups.emplace_back();
            groups.back().push_back(p);
        }
        for (auto& g : groups) {
            std::string failures;
            double t = RunUntilReached(kind, g, &failures);
            EXPECT_GE(t, 0) << spot.zone << ":" << failures;
            slowest = std::max(slowest, t);
        }
    }
    std::printf("[ reach    ] %-14s slowest %.1f s\n", spot.zone, slowest);
}

INSTANTIATE_TEST_SUITE_P(Worlds, ReachTest, ::testing::ValuesIn(kSpots),
                         [](const ::testing::TestParamInfo<Spot>& i) { return std::string(i.param.zone); });
