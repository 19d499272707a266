// Path-finding on a house-sized grid: building the grid, one long path, a barricade rebuild, and a
// wave of 200 zombies asking at once through the scheduler. And the path requests of the three
// worlds as their levels ask them:
//
//   WorldPaths/Day_42, /Basement_level_5, /Cave_level_5
//       the house, the sewer and the forest: the level is played headless for 240 s after READY
//       or START, the player running left and right (3 s each way) and kept alive, and every
//       request the scheduler begins is noted; the timed part then asks each noted request again
//       on the level's grid, one after another, and reports the percentiles of one request's
//       processor time (usP50, usP90, usP99, usMax; clockUs, what reading the clock costs, is taken
//       off) and node expansions (expP50, expP90, expP99), for new searches
//       (/fresh) and as the game's scheduler answers them, a search asked again played back from
//       its memory (/asked); digest sums up every answer (expansions and waypoints), so two builds
//       that search alike give the same digest
#include <benchmark/benchmark.h>

#include <algorithm>
#include <bit>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game_scene.h"
#include "platform/audio/audio.h"
#include "platform/core/data_table.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/core/ui_control.h"
#include "platform/input/input.h"
#include "platform/nav/nav.h"
#include "platform/pathfinding/goal_field.h"
#include "platform/pathfinding/grid_graph.h"
#include "platform/pathfinding/path_search.h"
#include "platform/pathfinding/seeker.h"
#include "platform/physics/physics_system.h"
#include "platform/ui/widgets.h"
#include "player/player_health.h"
#include "shared/level_facts.h"

namespace ls {
namespace {

// A five-storey cut-away house, 60 x 40 units: yard, walls with a door on every storey towards the
// outside ladders, a partition with a doorway splitting each storey, some furniture, a pitched roof.
constexpr float kStorey = 6.5f;
constexpr float kLeft = 10, kRight = 50;

std::vector<ObstacleShape> House() {
    std::vector<ObstacleShape> s;
    s.push_back(ObstacleShape::Box({0, 0, 60, 1}, "Stock1"));
    for (int k = 0; k < 5; ++k) {
        const float f = static_cast<float>(k);
        const float floorY = 1 + f * kStorey;  // top of this storey's floor
        const float ceilY = floorY + kStorey - 0.3f;
        if (k > 0) {
            // Floors reach out to the ladders, so the ladder ends stand on them.
            s.push_back(ObstacleShape::Box({kLeft - 2, floorY - 0.3f, 20, 0.3f}, "LStock"));
            s.push_back(ObstacleShape::Box({30, floorY - 0.3f, 22, 0.3f}, "RStock"));
        }
        // Outer walls with a 2.5-unit door at floor level.
        s.push_back(ObstacleShape::Box({kLeft, floorY + 2.5f, 0.3f, ceilY - floorY - 2.5f}, "WallL"));
        s.push_back(ObstacleShape::Box({kRight - 0.3f, floorY + 2.5f, 0.3f, ceilY - floorY - 2.5f}, "WallR"));
        // Partition with a doorway.
        s.push_back(ObstacleShape::Box({29.85f, floorY + 2.8f, 0.3f, ceilY - floorY - 2.8f}, "Partition"));
        // Furniture: a table, a toppled cupboard, a barrel, a sofa.
        s.push_back(ObstacleShape::Box({14 + f, floorY, 2.5f, 0.9f}, "Table"));
        s.push_back(ObstacleShape::RotatedBox({24 - f, floorY + 0.6f}, {1.2f, 0.5f}, 15, "Cupboard"));
        s.push_back(ObstacleShape::Circle({36 + f, floorY + 0.45f}, 0.45f, "Barrel"));
        s.push_back(ObstacleShape::Polygon(
            {{42, floorY}, {46, floorY}, {46, floorY + 1}, {42.5f, floorY + 0.8f}}, "Sofa"));
    }
    // Pitched roof over the top storey.
    const float roofY = 1 + 5 * kStorey - 0.3f;
    s.push_back(ObstacleShape::Polygon({{kLeft - 1, roofY}, {kRight + 1, roofY}, {30, roofY + 4}}, "Dach"));
    // Ladders on both sides, from the ground to the top storey.
    s.push_back(ObstacleShape::Box({kLeft - 1.8f, 1, 1, 5 * kStorey - 1}, "Ladder").AsPassage());
    s.push_back(ObstacleShape::Box({kRight + 0.8f, 1, 1, 5 * kStorey - 1}, "Ladder").AsPassage());
    return s;
}

GridSettings HouseGrid() {
    GridSettings g;
    g.origin = {0, 0};
    g.cellSize = 0.25f;
    g.width = 240;
    g.height = 160;
    g.collisionDiameter = 0.5f;
    g.supportDepth = 1.5f;
    g.unsupportedWeight = 4;
    return g;
}

const GridGraph& SharedHouse() {
    static const GridGraph graph = [] {
        GridGraph g(HouseGrid());
        g.Build(House());
        return g;
    }();
    return graph;
}

// Yard on the left to the far right room of the top storey.
constexpr Vec2 kFrom{2, 1.8f};
constexpr Vec2 kTo{46, 1 + 4 * kStorey + 0.8f};

void BM_BuildHouseGrid(benchmark::State& state) {
    const std::vector<ObstacleShape> shapes = House();
    GridGraph g(HouseGrid());
    for (auto _ : state) {
        g.Build(shapes);
        benchmark::DoNotOptimize(g.Revision());
    }
    state.counters["cells"] = g.CellCount();
    state.counters["shapes"] = static_cast<double>(shapes.size());
}
BENCHMARK(BM_BuildHouseGrid)->Unit(benchmark::kMillisecond);

void BM_RebuildBarricade(benchmark::State& state) {
    std::vector<ObstacleShape> shapes = House();
    const Rect barricade{20, 1 + 2 * kStorey, 0.4f, 1.6f};
    shapes.push_back(ObstacleShape::Box(barricade, "Barrikade"));
    GridGraph g = SharedHouse();
    for (auto _ : state) {
        g.RebuildRegion(barricade, shapes);
        benchmark::DoNotOptimize(g.Revision());
    }
}
BENCHMARK(BM_RebuildBarricade)->Unit(benchmark::kMicrosecond);

void BM_OnePathAcrossTheHouse(benchmark::State& state) {
    const GridGraph& g = SharedHouse();
    SearchOptions options;
    options.simplify = static_cast<PathSimplify>(state.range(0));
    PathSearch search;
    search.SetMemory(false);  // the search itself, not its replay
    size_t points = 0;
    int expansions = 0;
    for (auto _ : state) {
        search.Begin(g, kFrom, kTo, options);
        while (search.Step(1 << 30) == PathSearch::Status::Running) {
        }
        expansions = search.Expansions();
        Path p = search.TakeResult();
        if (p.error) state.SkipWithError("no path across the house");
        points = p.vectorPath.size();
        benchmark::DoNotOptimize(p.vectorPath.data());
    }
    state.counters["expansions"] = expansions;
    state.counters["waypoints"] = static_cast<double>(points);
}
BENCHMARK(BM_OnePathAcrossTheHouse)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_NoPathToASealedRoom(benchmark::State& state) {
    // The worst case: the target is cut off, so the search floods everything reachable.
    std::vector<ObstacleShape> shapes = House();
    shapes.push_back(ObstacleShape::Box({29.85f, 1 + 4 * kStorey, 0.3f, 3}, "Barrikade"));
    shapes.push_back(ObstacleShape::Box({kRight - 0.3f, 1 + 4 * kStorey, 0.3f, 3}, "Barrikade"));
    GridGraph g(HouseGrid());
    g.Build(shapes);
    PathSearch search;
    search.SetMemory(false);
    int expansions = 0;
    for (auto _ : state) {
        search.Begin(g, kFrom, kTo);
        while (search.Step(1 << 30) == PathSearch::Status::Running) {
        }
        expansions = search.Expansions();
        if (!search.TakeResult().error) state.SkipWithError("the room should be sealed");
    }
    state.counters["expansions"] = expansions;
}
BENCHMARK(BM_NoPathToASealedRoom)->Unit(benchmark::kMicrosecond);

// 200 zombies spread over the yard and the storeys ask for a path to the player at the same moment;
// the scheduler answers them under the default per-frame node budget.
void BM_200SeekersAtOnce(benchmark::State& state) {
    const GridGraph& g = SharedHouse();
    const int budget = static_cast<int>(state.range(0));
    std::vector<Vec2> starts;
    for (int i = 0; i < 200; ++i) {
        const int storey = i % 6;  // 5 = the yard
        const float y = storey == 5 ? 1.8f : 1 + storey * kStorey + 0.8f;
        const float x =
            storey == 5 ? (i % 2 ? 2.0f + (i % 7) : 53.0f + (i % 6)) : 11.0f + (i * 37 % 380) / 10.0f;
        starts.push_back({x, y});
    }
    const Vec2 player{33, 1 + 2 * kStorey + 0.8f};
    int ticks = 0, answered = 0, failed = 0;
    for (auto _ : state) {
        PathScheduler scheduler(g);
        std::vector<std::unique_ptr<Seeker>> zombies;
        zombies.reserve(starts.size());
        answered = failed = 0;
        for (Vec2 s : starts) {
            zombies.push_back(std::make_unique<Seeker>(scheduler));
            zombies.back()->StartPath(s, player, [&](const Path& p) {
                ++answered;
                failed += p.error;
            });
        }
        ticks = 0;
        while (scheduler.QueuedCount() > 0) {
            scheduler.Tick(budget);
            ++ticks;
        }
    }
    if (answered != 200 || failed != 0) state.SkipWithError("not every zombie got a path");
    state.counters["frames"] = ticks;
    state.counters["timePerFrame"] =
        benchmark::Counter(static_cast<double>(ticks),
                           benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_200SeekersAtOnce)
    ->Arg(PathScheduler::kDefaultNodesPerTick)
    ->Arg(1 << 30)
    ->Unit(benchmark::kMillisecond);

// ---- The worlds' own requests ---------------------------------------------------------------

struct WorldRequests {
    std::unique_ptr<GridGraph> grid;  // as it stood at the first request
    std::vector<std::pair<Vec2, Vec2>> requests;
    int otherGrid = 0;  // requests begun on a grid rebuilt since (left out)
};

// Plays `scene` headless with the player running and kept alive, and notes every request begun.
WorldRequests RecordWorld(const std::string& scene, double seconds) {
    namespace fs = std::filesystem;
    SetLogSink([](LogLevel, const std::string&, const std::string&) {});
    const fs::path dir = fs::temp_directory_path() / ("ls_path_bench_" + scene);
    Engine& e = bench::LoadGameScene(scene, dir);
    WorldRequests out;
    uint64_t revision = 0;
    auto players = e.FindObjectsOfType<PlayerHealth>();
    Handle<PlayerHealth> player = players.empty() ? nullptr : players.front();
    PathScheduler* hooked = nullptr;
    double readyAt = -1;
    const float dt = 1 / 60.0f;
    while (readyAt < 0 || Time::unscaledTime() < readyAt + seconds) {
        const double now = Time::unscaledTime();
        AstarPath* nav = AstarPath::Active();
        if (nav && nav->scheduler() && nav->scheduler() != hooked) {
            hooked = nav->scheduler();
            hooked->SetBeginHook([&out, &revision, nav](Vec2 from, Vec2 to) {
                const GridGraph& g = *nav->graph();
                if (!out.grid) {
                    out.grid = std::make_unique<GridGraph>(g);
                    revision = g.Revision();
                }
                if (g.Revision() != revision)
                    ++out.otherGrid;
                else
                    out.requests.push_back({from, to});
            });
        }
        Input::Get().BeginFrame();
        if (readyAt < 0 && now >= 0.5) {
            for (const char* name : {"ButtonReady", "ButtonStart"})
                if (GameObject* b = e.Find(name))
                    for (auto& c : b->components())
                        if (auto* ctl = dynamic_cast<UiControl*>(c.get()); ctl && ctl->AcceptsTap())
                            ctl->Tap();
            readyAt = now;
        }
        Input::Get().InjectStick(static_cast<int>(now / 3) % 2 ? 1.0f : -1.0f, 0);
        UiSystem::Get().ProcessInput();
        e.Frame(dt);
        if (PlayerHealth* h = player.Get(); h && !h->death) h->currentHealth = 100;
    }
    if (hooked) hooked->SetBeginHook({});
    e.Reset();
    UiSystem::Get().Reset();
    AudioSystem::Get().Shutdown();
    Settings::Get().Close();
    fs::remove_all(dir);
    return out;
}

// The three worlds are played once, always all of them and in this order: a level played after
// others in the same process gives other object ids, and with them other requests, so a filter that
// picks one world still times the same requests.
const WorldRequests& World(const std::string& scene) {
    static const std::vector<std::pair<std::string, WorldRequests>> played = [] {
        std::vector<std::pair<std::string, WorldRequests>> v;
        for (const char* s : {"Day_42", "Basement_level_5", "Cave_level_5"})
            v.emplace_back(s, RecordWorld(s, 240));
        return v;
    }();
    for (auto& [name, w] : played)
        if (name == scene) return w;
    static const WorldRequests none;
    return none;
}

// How a world's requests are answered: each by a search of its own (as the plain search does),
// the same with a search asked again played back from memory, or by the field shared by every
// request for the same goal, as the game's scheduler answers them.
enum class Answer { Fresh, Asked, Field };

// Asks every noted request once per iteration, in the order the level asked them, timing each.
void WorldPaths(benchmark::State& state, const std::string& scene, Answer answer) {
    const WorldRequests& w = World(scene);
    if (!w.grid || w.requests.empty()) {
        state.SkipWithError("the level asked for no path");
        return;
    }
    // Processor time of the thread: a request the machine's other work preempts is not charged for
    // the wait (the figures' p99 is otherwise the scheduler's).
    const auto cpuUs = [] {
        timespec t{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
    };
    double clockUs = 1e9;  // what reading the clock itself costs, taken off every request
    for (int i = 0; i < 1000; ++i) {
        const double a = cpuUs();
        clockUs = std::min(clockUs, cpuUs() - a);
    }
    std::vector<double> us;
    std::vector<int> expansions;
    us.reserve(w.requests.size() * state.max_iterations);
    expansions.reserve(us.capacity());
    int failed = 0;
    uint64_t digest = 0;  // of every answer's expansions and points: equal for the same search
    uint64_t refreshes = 0, fieldExpansions = 0;
    double totalUs = 0, landmarkUs = 0;
    int landmarks = 0;
    for (auto _ : state) {
        PathSearch search;
        search.SetMemory(answer == Answer::Asked);
        GoalField field;
        failed = 0;
        digest = 0;
        if (answer == Answer::Field) {
            // The landmarks are worked out once per level, a piece a frame as the level starts:
            // timed on their own.
            field.Begin(*w.grid, w.requests.front().first, w.requests.front().second);
            const double t0 = cpuUs();
            while (field.Prepare()) {
            }
            landmarkUs = cpuUs() - t0;
            landmarks = field.Landmarks().Count();
            field.Reset();
        }
        for (auto [from, to] : w.requests) {
            const double t0 = cpuUs();
            int n = 0;
            Path p;
            if (answer == Answer::Field) {
                field.Begin(*w.grid, from, to);
                while (field.Step(1 << 30) == PathSearch::Status::Running) {
                }
                n = field.Expansions();
                p = field.TakeResult();
            } else {
                search.Begin(*w.grid, from, to);
                while (search.Step(1 << 30) == PathSearch::Status::Running) {
                }
                n = search.Expansions();
                p = search.TakeResult();
            }
            const double t1 = cpuUs();
            benchmark::DoNotOptimize(p.vectorPath.data());
            failed += p.error;
            digest = digest * 1000003u + static_cast<uint64_t>(n);
            for (Vec2 v : p.vectorPath)
                digest = (digest ^ std::bit_cast<uint32_t>(v.x)) * 31u + std::bit_cast<uint32_t>(v.y);
            us.push_back(std::max(0.0, t1 - t0 - clockUs));
            totalUs += us.back();
            expansions.push_back(n);
        }
        refreshes = field.Refreshes();
        fieldExpansions = field.TotalExpansions();
    }
    const double requests = static_cast<double>(us.size());
    std::sort(us.begin(), us.end());
    std::sort(expansions.begin(), expansions.end());
    auto at = [](const auto& v, double q) {
        return double(v[std::min(v.size() - 1, size_t(q * double(v.size())))]);
    };
    state.counters["requests"] = static_cast<double>(w.requests.size());
    state.counters["failed"] = failed;
    state.counters["otherGrid"] = w.otherGrid;
    state.counters["cells"] = w.grid->CellCount();
    state.counters["clockUs"] = clockUs;
    state.counters["usP50"] = at(us, 0.5);
    state.counters["usP90"] = at(us, 0.90);
    state.counters["usP99"] = at(us, 0.99);
    state.counters["usMax"] = us.back();
    state.counters["usMean"] = totalUs / requests;
    state.counters["expP50"] = at(expansions, 0.5);
    state.counters["expP90"] = at(expansions, 0.90);
    state.counters["expP99"] = at(expansions, 0.99);
    state.counters["digest"] = static_cast<double>(digest % 1000000007u);
    if (answer == Answer::Field) {
        state.counters["refreshes"] = static_cast<double>(refreshes);
        state.counters["expPerRefresh"] =
            static_cast<double>(fieldExpansions) / static_cast<double>(refreshes);
        state.counters["usPerRefresh"] =
            totalUs / static_cast<double>(state.iterations()) / static_cast<double>(refreshes);
        state.counters["landmarks"] = landmarks;
        state.counters["landmarkMs"] = landmarkUs / 1000;
    }
}

BENCHMARK_CAPTURE(WorldPaths, Day_42 / fresh, "Day_42", Answer::Fresh)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(WorldPaths, Day_42 / asked, "Day_42", Answer::Asked)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(WorldPaths, Basement_level_5 / fresh, "Basement_level_5", Answer::Fresh)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(WorldPaths, Basement_level_5 / asked, "Basement_level_5", Answer::Asked)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(WorldPaths, Cave_level_5 / fresh, "Cave_level_5", Answer::Fresh)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(WorldPaths, Cave_level_5 / asked, "Cave_level_5", Answer::Asked)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(WorldPaths, Day_42 / field, "Day_42", Answer::Field)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(WorldPaths, Basement_level_5 / field, "Basement_level_5", Answer::Field)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);
BENCHMARK_CAPTURE(WorldPaths, Cave_level_5 / field, "Cave_level_5", Answer::Field)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

}  // namespace
}  // namespace ls

BENCHMARK_MAIN();
