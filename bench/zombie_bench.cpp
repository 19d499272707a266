// Zombies in the house: 200 of them chasing the player, who stands on the left of storey 4, with
// their path requests, ladder routing and zone probes; and single path requests on the house's grid.
//
//   ZombieStep200        one physics step of the whole scene (a frame of exactly one step): every
//                        zombie's zone probe, climb, push and strike check, the physics, the
//                        triggers, and the path requests answered that frame (nodesPerStep: the
//                        path-finder's node expansions per step); a fixed run of 3,000 steps, with
//                        the median and 99th percentile of the steps' processor time (cpuMsP50,
//                        cpuMsP99)
//   HousePathLong        one path request from the yard to the roof, searched on its own
//   HousePathTypical     one path request from the yard to the left of storey 3
#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "house_scene.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/nav/nav.h"
#include "zombies/enemy.h"
#include "zombies/enemy_ai.h"

namespace ls {
namespace {

constexpr int kZombies = 200;
constexpr int kSteps = 3000;  // timed steps, after 20 s of the wave spreading out

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}
constexpr int kHouseLevel = 45;  // no withheld ladder offers

void Setup() {
    static bool once = false;
    if (once) return;
    once = true;
    SetLogSink([](LogLevel, const std::string&, const std::string&) {});
    AudioSystem::Get().Init(true);
    Random::Seed(3);
}

void ZombieStep200(benchmark::State& state) {
    Setup();
    Engine& e = Engine::Get();
    bench::LoadHouse({-5, 11.2f}, kHouseLevel);
    e.Frame(0.02f);
    const char* kinds[] = {"zombie_standart", "zombie_policeman", "zombie_rugby", "zombie_bear",
                           "zombie_rat"};
    for (int i = 0; i < kZombies; ++i) {
        GameObject* at = e.Find("SpawnPoint" + std::to_string(i % 10 + 1));
        GameObject* z =
            e.Instantiate(kinds[i % 5], at->position() + Vec2{(i / 10) * 0.3f * (i % 2 ? 1 : -1), 0});
        z->GetComponent<Enemy>()->maxHealth = 100000000;
    }
    // Let the wave spread through the house: some on the ground, some climbing, some upstairs.
    for (int i = 0; i < 50 * 20; ++i) e.Frame(0.02f);
    int64_t steps = 0;
    const uint64_t expansions0 = AstarPath::Active()->scheduler()->TotalExpansions();
    std::vector<double> cpu;
    cpu.reserve(kSteps);
    for (auto _ : state) {
        const double c0 = ThreadCpuMs();
        e.Frame(0.02f);  // one physics step and the frame's path answers
        cpu.push_back(ThreadCpuMs() - c0);
        ++steps;
    }
    std::sort(cpu.begin(), cpu.end());
    auto at = [&](double p) {
        return cpu.empty() ? 0 : cpu[std::min(cpu.size() - 1, size_t(p * double(cpu.size())))];
    };
    state.counters["cpuMsP50"] = at(0.5);
    state.counters["cpuMsP99"] = at(0.99);
    int climbing = 0, upstairs = 0;
    for (EnemyAI* ai : e.FindObjectsOfType<EnemyAI>()) {
        climbing += ai->ladderOn || ai->babahh;
        upstairs += ai->enemyTag != "Stock1";
    }
    state.counters["zombies"] = kZombies;
    state.counters["nodesPerStep"] =
        static_cast<double>(AstarPath::Active()->scheduler()->TotalExpansions() - expansions0) /
        std::max<int64_t>(steps, 1);
    state.counters["climbing"] = climbing;
    state.counters["offGround"] = upstairs;
    state.SetItemsProcessed(steps);
    e.Reset();
}
BENCHMARK(ZombieStep200)->Unit(benchmark::kMillisecond)->Iterations(kSteps);

const GridGraph& HouseGrid() {
    Setup();
    static bool loaded = false;
    if (!loaded) {
        bench::LoadHouse({-5, 11.2f}, kHouseLevel);
        Engine::Get().Frame(0.02f);  // the path-finder scans its grid when it starts
        loaded = true;
    }
    return *AstarPath::Active()->graph();
}

void PathRequest(benchmark::State& state, Vec2 from, Vec2 to) {
    const GridGraph& g = HouseGrid();
    PathSearch search;
    search.SetMemory(false);  // the search itself, not its replay
    size_t waypoints = 0;
    int expansions = 0;
    for (auto _ : state) {
        search.Begin(g, from, to);
        while (search.Step(1 << 20) == PathSearch::Status::Running) {
        }
        expansions = search.Expansions();
        Path p = search.TakeResult();
        waypoints = p.vectorPath.size();
        benchmark::DoNotOptimize(p);
    }
    state.counters["waypoints"] = static_cast<double>(waypoints);
    state.counters["cells"] = g.CellCount();
    state.counters["expansions"] = expansions;
}

void HousePathLong(benchmark::State& state) {
    PathRequest(state, {-30.5f, -9.2f}, {0, 23.4f});
}
void HousePathTypical(benchmark::State& state) {
    PathRequest(state, {-14.5f, -9.2f}, {-5, 4.2f});
}
BENCHMARK(HousePathLong)->Unit(benchmark::kMicrosecond)->Iterations(2000);
BENCHMARK(HousePathTypical)->Unit(benchmark::kMicrosecond)->Iterations(5000);

}  // namespace
}  // namespace ls

BENCHMARK_MAIN();
