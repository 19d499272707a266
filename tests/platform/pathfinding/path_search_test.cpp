#include "platform/pathfinding/path_search.h"

#include <gtest/gtest.h>

#include <bit>
#include <queue>
#include <random>
#include <tuple>

#include "fixtures.h"

namespace ls {
namespace {

using test::BuildHouse;
using test::CellsOf;
using test::ExpectValidCells;

// The tutorial: from the yard, through the door, up the ladder hole, to the far side of storey 2.
TEST(PathSearch, FindsTheWayUpThroughTheLadderHole) {
    GridGraph g = BuildHouse();
    const Vec2 from{1.1f, 1.6f}, to{16.2f, 6.1f};
    Path p = FindPath(g, from, to);
    ASSERT_FALSE(p.error);
    EXPECT_EQ(p.vectorPath.front(), g.CellCenter(g.CellAt(from)));
    EXPECT_EQ(p.vectorPath.back(), to);
    std::vector<GridCoord> cells = CellsOf(g, p);
    ExpectValidCells(g, cells);
    EXPECT_EQ(cells.back(), g.CellAt(to));
    bool throughDoor = false, throughHole = false;
    for (GridCoord c : cells) {
        Vec2 w = g.CellCenter(c);
        throughDoor |= w.x > 3 && w.x < 3.25f && w.y < 3;
        throughHole |= w.x > 13 && w.x < 14 && w.y > 5 && w.y < 5.25f;
    }
    EXPECT_TRUE(throughDoor);
    EXPECT_TRUE(throughHole);
}

TEST(PathSearch, NoWayGivesAnError) {
    // A target sealed in a box on storey 2.
    GridGraph g = BuildHouse(test::HouseSettings(), {ObstacleShape::Box({5, 5.25f, 0.25f, 3.75f}),
                                                     ObstacleShape::Box({9, 5.25f, 0.25f, 3.75f})});
    Path p = FindPath(g, {1, 1.6f}, {7, 6});
    EXPECT_TRUE(p.error);
    EXPECT_TRUE(p.vectorPath.empty());

    EXPECT_TRUE(FindPath(GridGraph{}, {0, 0}, {1, 1}).error);  // empty grid
    EXPECT_TRUE(FindPath(g, {std::nanf(""), 0}, {1, 1}).error);
}

TEST(PathSearch, EndsInsideObstaclesSnapToTheNearestWalkableCell) {
    GridGraph g = BuildHouse();
    // A zombie halfway through the upper floor on the ladder, the player standing in the right wall.
    const Vec2 from{10.1f, 5.2f}, to{16.8f, 6.1f};
    Path p = FindPath(g, from, to);
    ASSERT_FALSE(p.error);
    EXPECT_EQ(p.vectorPath.front(), g.CellCenter(*g.NearestWalkable(from, 2)));
    EXPECT_GT(p.vectorPath.front().y, 5.25f);  // the nearer side of the floor is the top
    EXPECT_EQ(p.vectorPath.back(), to);        // the exact target, even inside the wall
    const GridCoord lastCell = g.CellAt(p.vectorPath[p.vectorPath.size() - 2]);
    EXPECT_EQ(lastCell, *g.NearestWalkable(to, 2));
    ExpectValidCells(g, CellsOf(g, p));

    SearchOptions tight;
    tight.maxSnapDistance = 0.05f;
    EXPECT_TRUE(FindPath(g, from, to, tight).error);
}

TEST(PathSearch, NeverCutsCorners) {
    struct Case {
        Connectivity connectivity;
        std::vector<std::string> rows;
        uint64_t cost;  // 0 = unreachable
    };
    const std::vector<Case> cases = {
        {Connectivity::Eight, {"S#", "#G"}, 0},               // only a diagonal between two walls
        {Connectivity::Eight, {"S#..", ".#G.", "...."}, 50},  // round the wall's foot, not across it
        {Connectivity::Eight, {"S..", ".#.", "..G"}, 40},     // no diagonal touches the pillar
        {Connectivity::Four, {"S..", "...", "..G"}, 40},
    };
    for (const auto& c : cases) {
        GridSettings s;
        s.connectivity = c.connectivity;
        GridGraph g = test::FromAscii(c.rows, s);
        Path p = FindPath(g, g.CellCenter(test::Find(c.rows, 'S')), g.CellCenter(test::Find(c.rows, 'G')));
        ASSERT_EQ(p.error, c.cost == 0) << c.rows[0] << "/" << c.rows[1];
        if (p.error) continue;
        std::vector<GridCoord> cells = CellsOf(g, p);
        ExpectValidCells(g, cells);
        EXPECT_EQ(PathCost(g, cells), c.cost) << c.rows[0] << "/" << c.rows[1];
    }
}

// Plain Dijkstra over the same rules, as a reference for the cost of the best path.
uint64_t ReferenceCost(const GridGraph& g, GridCoord a, GridCoord b) {
    std::vector<uint64_t> dist(g.CellCount(), UINT64_MAX);
    using Item = std::pair<uint64_t, int>;
    std::priority_queue<Item, std::vector<Item>, std::greater<>> open;
    dist[g.Index(a)] = 0;
    open.push({0, g.Index(a)});
    const bool eight = g.Settings().connectivity == Connectivity::Eight;
    while (!open.empty()) {
        auto [d, i] = open.top();
        open.pop();
        if (d != dist[i]) continue;
        GridCoord c = g.CoordOf(i);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                if ((dx == 0 && dy == 0) || (!eight && dx != 0 && dy != 0)) continue;
                GridCoord n{c.x + dx, c.y + dy};
                if (!g.IsWalkable(n)) continue;
                if (dx != 0 && dy != 0 && (!g.IsWalkable({c.x + dx, c.y}) || !g.IsWalkable({c.x, c.y + dy})))
                    continue;
                uint64_t nd = d + (dx != 0 && dy != 0 ? 14 : 10) * static_cast<uint64_t>(g.Weight(n));
                if (nd < dist[g.Index(n)]) {
                    dist[g.Index(n)] = nd;
                    open.push({nd, g.Index(n)});
                }
            }
    }
    return dist[g.Index(b)];
}

TEST(PathSearch, CostsMatchAnExhaustiveSearchOnRandomGrids) {
    std::mt19937 rng(12345);
    int compared = 0;
    for (int round = 0; round < 60; ++round) {
        GridSettings s;
        s.connectivity = round % 2 ? Connectivity::Four : Connectivity::Eight;
        s.supportDepth = round % 3 == 0 ? 0.0f : 2.0f;
        s.unsupportedWeight = round % 3 == 0 ? 1 : 1 + round % 7;
        std::vector<std::string> rows(20, std::string(30, '.'));
        for (auto& r : rows)
            for (char& ch : r) ch = std::uniform_int_distribution<int>(0, 99)(rng) < 30 ? '#' : '.';
        GridGraph g = test::FromAscii(rows, s);
        GridCoord a{std::uniform_int_distribution<int>(0, 29)(rng),
                    std::uniform_int_distribution<int>(0, 19)(rng)};
        GridCoord b{std::uniform_int_distribution<int>(0, 29)(rng),
                    std::uniform_int_distribution<int>(0, 19)(rng)};
        g.SetWalkable(a, true);
        g.SetWalkable(b, true);
        Path p = FindPath(g, g.CellCenter(a), g.CellCenter(b));
        const uint64_t best = ReferenceCost(g, a, b);
        ASSERT_EQ(p.error, best == UINT64_MAX) << "round " << round;
        if (p.error) continue;
        std::vector<GridCoord> cells = CellsOf(g, p);
        ExpectValidCells(g, cells);
        EXPECT_EQ(PathCost(g, cells), best) << "round " << round;
        ++compared;
    }
    EXPECT_GT(compared, 20);
}

TEST(PathSearch, AirCostKeepsPathsOnTheFloors) {
    GridSettings s = test::HouseSettings();
    s.supportDepth = 1.5f;
    s.unsupportedWeight = 5;
    GridGraph g = BuildHouse(s);
    // From storey 1, left, to storey 2, right: along the floor, up the hole, along the upper floor.
    Path p = FindPath(g, {4, 1.6f}, {16, 6.1f});
    ASSERT_FALSE(p.error);
    for (GridCoord c : CellsOf(g, p)) {
        Vec2 w = g.CellCenter(c);
        bool inShaft = w.x > 12.5f && w.x < 14.5f;
        EXPECT_TRUE(inShaft || w.y < 1 + 1.5f || (w.y > 5.25f && w.y < 5.25f + 1.5f))
            << "left the floor at " << w.x << "," << w.y;
    }
}

TEST(PathSearch, SimplifiedPathsFollowTheSameWay) {
    GridSettings s = test::HouseSettings();
    s.supportDepth = 1.5f;
    s.unsupportedWeight = 5;
    GridGraph g = BuildHouse(s);
    const Vec2 from{4.1f, 1.6f}, to{16.1f, 6.1f};
    Path dense = FindPath(g, from, to);
    ASSERT_FALSE(dense.error);

    SearchOptions collinear;
    collinear.simplify = PathSimplify::Collinear;
    Path turns = FindPath(g, from, to, collinear);
    ASSERT_FALSE(turns.error);
    EXPECT_LT(turns.vectorPath.size(), dense.vectorPath.size());
    // The same route: every kept point is one of the dense points, in order, ends included.
    size_t k = 0;
    for (Vec2 v : turns.vectorPath) {
        while (k < dense.vectorPath.size() && !(dense.vectorPath[k] == v)) ++k;
        ASSERT_LT(k, dense.vectorPath.size()) << "point not on the dense path";
    }
    EXPECT_EQ(turns.vectorPath.front(), dense.vectorPath.front());
    EXPECT_EQ(turns.vectorPath.back(), to);

    SearchOptions los;
    los.simplify = PathSimplify::LineOfSight;
    Path pulled = FindPath(g, from, to, los);
    ASSERT_FALSE(pulled.error);
    EXPECT_LE(pulled.vectorPath.size(), turns.vectorPath.size());
    // Each leg is a clear straight line that stays on walkable cells and out of the costly air
    // (sampled finely), except in the ladder shaft.
    for (size_t i = 1; i + 1 < pulled.vectorPath.size(); ++i) {
        Vec2 a = pulled.vectorPath[i - 1], b = pulled.vectorPath[i];
        for (int t = 0; t <= 200; ++t) {
            Vec2 q = a + (b - a) * (t / 200.0f);
            GridCoord c = g.CellAt(q);
            EXPECT_TRUE(g.IsWalkable(c)) << "leg " << i << " crosses a wall at " << q.x << "," << q.y;
            if (!(q.x > 12.5f && q.x < 14.5f)) {
                EXPECT_EQ(g.Weight(c), 1) << "leg " << i << " flies";
            }
        }
    }
}

TEST(PathSearch, CostlyBarricadesAreGoneRoundWhenTheyCanBe) {
    // A wall with a gap at the top and a barricade in the gap at the bottom.
    GridSettings s;
    s.cellSize = 1;
    s.width = 9;
    s.height = 5;
    const Vec2 from{0.5f, 0.5f}, to{8.5f, 0.5f};
    const GridCoord barricadeCell{4, 0};
    std::vector<ObstacleShape> shapes = {ObstacleShape::Box({4, 1, 1, 3}, "Wall"),
                                         ObstacleShape::Box({4, 0, 1, 1}, "Barrikade").AsCostly(50)};
    GridGraph open(s);
    open.Build(shapes);
    EXPECT_EQ(open.Weight(barricadeCell), 50);
    Path round = FindPath(open, from, to);
    ASSERT_FALSE(round.error);
    for (GridCoord c : CellsOf(open, round)) EXPECT_FALSE(c == barricadeCell) << "went through the barricade";

    shapes.push_back(ObstacleShape::Box({4, 4, 1, 1}, "Wall"));  // the top gap closed too
    GridGraph closed(s);
    closed.Build(shapes);
    Path through = FindPath(closed, from, to);
    ASSERT_FALSE(through.error) << "a barricade slows paths down but never cuts them";
    std::vector<GridCoord> cells = CellsOf(closed, through);
    ExpectValidCells(closed, cells);
    EXPECT_EQ(PathCost(closed, cells), 7 * 10 + 50 * 10u);
}

TEST(PathSearch, ExpansionLimitGivesUp) {
    GridGraph g = BuildHouse();
    SearchOptions limited;
    limited.maxExpansions = 10;
    EXPECT_TRUE(FindPath(g, {1, 1.6f}, {16, 6.1f}, limited).error);
    EXPECT_FALSE(FindPath(g, {1, 1.6f}, {1.6f, 1.6f}, limited).error);
}

// A search asked again is answered from memory, and the answer is indistinguishable: the same
// waypoints and error, the same expansions after every slice and the end in the same Step call, for
// a found path, a sealed target (the open list runs dry), an expansion limit, and a start in the
// goal cell; a changed grid or changed options are searched afresh.
TEST(PathSearch, RememberedSearchesReplayExactly) {
    GridGraph open = BuildHouse();
    GridGraph sealed = BuildHouse(test::HouseSettings(), {ObstacleShape::Box({5, 5.25f, 0.25f, 3.75f}),
                                                          ObstacleShape::Box({9, 5.25f, 0.25f, 3.75f})});
    SearchOptions limited;
    limited.maxExpansions = 40;
    struct Case {
        const GridGraph* graph;
        Vec2 from, to;
        SearchOptions options;
    } cases[] = {
        {&open, {1.1f, 1.6f}, {16.2f, 6.1f}, {}},
        {&sealed, {1, 1.6f}, {7, 6}, {}},
        {&open, {1.1f, 1.6f}, {16.2f, 6.1f}, limited},
        {&open, {1.1f, 1.6f}, {1.15f, 1.62f}, {}},
    };
    // Every slice's status and expansions, and the result.
    auto run = [](PathSearch& s, const Case& c, int slice) {
        std::vector<std::pair<int, int>> trace;
        s.Begin(*c.graph, c.from, c.to, c.options);
        for (int i = 0; i < 100000; ++i) {
            // Slices of 0 as the scheduler may give, then the slice size.
            PathSearch::Status st = s.Step(i % 3 == 0 ? 0 : slice);
            trace.push_back({static_cast<int>(st), s.Expansions()});
            if (st != PathSearch::Status::Running) break;
        }
        return std::make_pair(trace, s.TakeResult());
    };
    for (const Case& c : cases) {
        for (int slice : {1, 7, 40, 41, 1 << 20}) {
            PathSearch fresh;
            fresh.SetMemory(false);
            const auto [traceFresh, pathFresh] = run(fresh, c, slice);
            PathSearch remembering;
            run(remembering, c, slice + 3);  // searched once, in other slices
            const uint64_t before = remembering.Remembered();
            const auto [traceAgain, pathAgain] = run(remembering, c, slice);
            EXPECT_EQ(remembering.Remembered(), before + 1) << "slice " << slice;
            EXPECT_EQ(traceAgain, traceFresh) << "slice " << slice;
            EXPECT_EQ(pathAgain.error, pathFresh.error);
            EXPECT_EQ(pathAgain.vectorPath, pathFresh.vectorPath);
        }
    }
    // Another target point in the same goal cell keeps the exact end point.
    PathSearch s;
    Path a = FindPath(open, {1.1f, 1.6f}, {16.2f, 6.1f});
    s.Begin(open, {1.1f, 1.6f}, {16.2f, 6.1f});
    while (s.Step(1 << 20) == PathSearch::Status::Running) {
    }
    s.TakeResult();
    s.Begin(open, {1.1f, 1.6f}, {16.21f, 6.11f});
    while (s.Step(1 << 20) == PathSearch::Status::Running) {
    }
    EXPECT_EQ(s.Remembered(), 1u);
    Path b = s.TakeResult();
    ASSERT_EQ(a.vectorPath.size(), b.vectorPath.size());
    EXPECT_EQ(b.vectorPath.back(), (Vec2{16.21f, 6.11f}));
    // A rebuilt grid and other options are searched again.
    open.RebuildRegion({5, 5.25f, 0.25f, 1}, {});
    s.Begin(open, {1.1f, 1.6f}, {16.2f, 6.1f});
    s.Begin(open, {1.1f, 1.6f}, {16.2f, 6.1f}, limited);
    EXPECT_EQ(s.Remembered(), 1u);
}

// Which of several equally short paths a search returns, and how many cells it expands on the way,
// decide which way a zombie goes and in which frame its answer arrives. Both are pinned here on
// grids with walls, air and barricade weights, both connectivities, cut off targets and an
// expansion limit, so that a faster search can show it is still the same search.
TEST(PathSearch, TieBreakingAndExpansionsArePinned) {
    std::mt19937 rng(2024);  // raw output only: the distributions differ between libraries
    auto roll = [&](uint32_t n) { return static_cast<int>(rng() % n); };
    std::string seen;
    for (int round = 0; round < 12; ++round) {
        GridSettings s;
        s.connectivity = round % 4 == 3 ? Connectivity::Four : Connectivity::Eight;
        s.supportDepth = 3;
        s.unsupportedWeight = 4;
        std::vector<std::string> rows(48, std::string(64, '.'));
        // Floors with gaps every 8 rows, and scattered rubble.
        for (int y = 7; y < 48; y += 8)
            for (int x = 0; x < 64; ++x)
                if ((x + y * 3) % 23 > 2) rows[y][x] = '#';
        for (int k = 0; k < 300; ++k) rows[roll(48)][roll(64)] = '#';
        GridGraph g = test::FromAscii(rows, s);
        std::vector<ObstacleShape> barricades;
        for (int k = 0; k < 4; ++k)
            barricades.push_back(
                ObstacleShape::Box({float(roll(60)), float(roll(44)), 1, 3}).AsCostly(round % 2 ? 40 : 3));
        if (round % 3 == 0) g.RebuildRegion({0, 0, 64, 48}, barricades);
        for (int k = 0; k < 300; ++k) g.SetWalkable({roll(64), roll(48)}, roll(2) == 0);
        SearchOptions o;
        if (round == 5) o.maxExpansions = 300;
        for (int q = 0; q < 4; ++q) {
            const Vec2 from{roll(640) / 10.0f, roll(480) / 10.0f}, to{roll(640) / 10.0f, roll(480) / 10.0f};
            if (q == 3 && round % 4 == 1) {
                // A target walled in: the search floods what it can reach and runs dry.
                const GridCoord t = g.CellAt(to);
                for (int dx = -1; dx <= 1; ++dx)
                    for (int dy = -1; dy <= 1; ++dy) g.SetWalkable({t.x + dx, t.y + dy}, dx == 0 && dy == 0);
            }
            PathSearch search;
            search.SetMemory(false);
            search.Begin(g, from, to, o);
            int slices = 1;
            while (search.Step(97) == PathSearch::Status::Running) ++slices;
            std::string trace = std::to_string(search.Expansions()) + "/" + std::to_string(slices);
            Path p = search.TakeResult();
            uint32_t h = 17;
            for (Vec2 v : p.vectorPath)
                h = (h * 31 + std::bit_cast<uint32_t>(v.x)) * 31 + std::bit_cast<uint32_t>(v.y);
            trace += p.error ? " x" : " " + std::to_string(p.vectorPath.size()) + " " + std::to_string(h);
            seen += (q ? ", " : "") + trace;
        }
        seen += "\n";
    }
    // Per round, per request: expansions / slices of 97, then the number of waypoints and a hash of
    // them ("x": no way).
    const std::string pinned =
        R"(830/9 34 3170980958, 401/5 31 1887055543, 731/8 27 3525683549, 1772/19 58 700288606
78/1 17 4198441527, 1494/16 58 3620677636, 602/7 46 2242009016, 2373/25 x
648/7 31 4024997156, 251/3 28 512452074, 998/11 62 3044765016, 1162/12 56 4238907499
1348/14 51 3540607837, 903/10 44 2416920632, 143/2 15 4186157751, 1040/11 47 2390115415
52/1 22 4062610487, 735/8 41 513032874, 942/10 80 920139998, 515/6 66 2235609784
300/4 x, 203/3 24 2808245560, 300/4 x, 300/4 x
228/3 31 1065207889, 1064/11 38 2363464138, 683/8 33 568355594, 1432/15 49 24857963
1558/17 87 187359409, 634/7 62 3888816267, 656/7 67 462046635, 485/6 34 3066726277
210/3 37 1235356170, 372/4 36 3302958052, 865/9 49 249620222, 1086/12 49 2575492868
1298/14 73 4162219461, 1345/14 38 1954965143, 1493/16 52 2233953457, 2914/31 x
916/10 58 3681468805, 471/5 48 745174039, 1825/19 61 3052245201, 49/1 13 758468612
989/11 90 1544953854, 923/10 63 2007574212, 977/11 61 658818065, 1423/15 61 2846645656
)";
    EXPECT_EQ(seen, pinned);
}

// Grids too large for the one-word heap entry keep a key and a cell apart; the search is the same.
// A walled room searched on its own grid and in the corner of a grid of a million cells, where
// nothing outside the room can be reached, gives the same expansions and the same waypoints.
TEST(PathSearch, LargeGridsSearchAlike) {
    std::mt19937 rng(7);
    auto roll = [&](uint32_t n) { return static_cast<int>(rng() % n); };
    GridSettings small;
    small.cellSize = 1;
    small.width = 40;
    small.height = 30;
    small.supportDepth = 3;
    small.unsupportedWeight = 4;
    GridSettings large = small;
    large.width = 1024;
    large.height = 1024;
    GridGraph a(small), b(large);
    auto block = [&](GridCoord c) {
        a.SetWalkable(c, false);
        b.SetWalkable(c, false);
    };
    for (int x = 0; x < 40; ++x) block({x, 29});
    for (int y = 0; y < 30; ++y) block({39, y});
    for (int y = 6; y < 29; y += 7)
        for (int x = 0; x < 39; ++x)
            if ((x + y) % 13 > 1) block({x, y});
    for (int k = 0; k < 120; ++k) block({roll(39), roll(29)});
    int found = 0;
    for (int q = 0; q < 6; ++q) {
        const Vec2 from{0.5f + roll(39), 0.5f + roll(29)}, to{0.5f + roll(39), 0.5f + roll(29)};
        for (Vec2 v : {from, to}) {
            a.SetWalkable(a.CellAt(v), true);
            b.SetWalkable(b.CellAt(v), true);
        }
        PathSearch sa, sb;
        sa.Begin(a, from, to);
        sb.Begin(b, from, to);
        while (sa.Step(50) == PathSearch::Status::Running) {
        }
        while (sb.Step(50) == PathSearch::Status::Running) {
        }
        EXPECT_EQ(sa.Expansions(), sb.Expansions()) << "request " << q;
        const Path pa = sa.TakeResult(), pb = sb.TakeResult();
        EXPECT_EQ(pa.error, pb.error) << "request " << q;
        EXPECT_EQ(pa.vectorPath, pb.vectorPath) << "request " << q;
        found += !pa.error;
    }
    EXPECT_GE(found, 3);
}

}  // namespace
}  // namespace ls
