// Path-finding on a house-sized grid: building the grid, one long path, a barricade rebuild, and a
// wave of 200 zombies asking at once through the scheduler.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "platform/pathfinding/grid_graph.h"
#include "platform/pathfinding/path_search.h"
#include "platform/pathfinding/seeker.h"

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

}  // namespace
}  // namespace ls

BENCHMARK_MAIN();
