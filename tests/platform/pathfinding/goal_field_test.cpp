#include "platform/pathfinding/goal_field.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "fixtures.h"

namespace ls {
namespace {

using test::CellsOf;
using test::ExpectValidCells;

// Runs one request to its end in slices of `slice` cells.
Path Ask(GoalField& field, const GridGraph& g, Vec2 from, Vec2 to, int slice = 1 << 30) {
    field.Begin(g, from, to);
    while (field.Step(slice) == GoalField::Status::Running) {
    }
    return field.TakeResult();
}

// Crowds of requests on random floors-and-shafts grids, in runs that share a goal and with the goal
// moving between runs, answered by one field in slices while its landmarks are added between the
// requests: every answer is a valid path of exactly the plain search's cost, and a cut-off goal
// fails in both. Cases: both connectivities, air and barricade weights, goals walled in, starts in
// the goal cell, a grid rebuilt under the field.
TEST(GoalField, AnswersCostWhatThePlainSearchCosts) {
    std::mt19937 rng(99);  // raw output only: the distributions differ between libraries
    auto roll = [&](uint32_t n) { return static_cast<int>(rng() % n); };
    int compared = 0, failed = 0;
    for (int round = 0; round < 16; ++round) {
        GridSettings s;
        s.connectivity = round % 4 == 3 ? Connectivity::Four : Connectivity::Eight;
        s.supportDepth = 3;
        s.unsupportedWeight = round % 2 ? 4 : 1;
        std::vector<std::string> rows(48, std::string(64, '.'));
        // Floors every 8 rows with a few shafts through them, and scattered rubble.
        for (int y = 7; y < 48; y += 8)
            for (int x = 0; x < 64; ++x)
                if ((x + y * 5) % 29 > 3) rows[y][x] = '#';
        for (int k = 0; k < 200; ++k) rows[roll(48)][roll(64)] = '#';
        GridGraph g = test::FromAscii(rows, s);
        if (round % 3 == 0) {
            std::vector<ObstacleShape> barricades;
            for (int k = 0; k < 4; ++k)
                barricades.push_back(
                    ObstacleShape::Box({float(roll(60)), float(roll(44)), 1, 3}).AsCostly(40));
            g.RebuildRegion({0, 0, 64, 48}, barricades);
        }
        if (round % 5 == 1) {
            // A goal walled in: every request to it fails.
            for (int dx = -1; dx <= 1; ++dx)
                for (int dy = -1; dy <= 1; ++dy) g.SetWalkable({20 + dx, 20 + dy}, dx == 0 && dy == 0);
        }
        GoalField field;
        for (int run = 0; run < 6; ++run) {
            GridCoord goal{roll(64), roll(48)};
            if (round % 5 == 1 && run == 0) goal = {20, 20};
            g.SetWalkable(goal, true);
            if (round == 7 && run == 3)
                g.SetWalkable({goal.x + 1, goal.y}, false);  // rebuilt under the field
            for (int q = 0; q < 8; ++q) {
                GridCoord start = q == 0 && run == 2 ? goal : GridCoord{roll(64), roll(48)};
                if (!g.IsWalkable(start)) continue;
                if (q % 3 == 1) field.Prepare();
                const Path p = Ask(field, g, g.CellCenter(start), g.CellCenter(goal), q % 2 ? 37 : 1 << 30);
                const Path plain = FindPath(g, g.CellCenter(start), g.CellCenter(goal));
                ASSERT_EQ(p.error, plain.error) << "round " << round << " run " << run << " request " << q;
                if (p.error) {
                    ++failed;
                    continue;
                }
                const std::vector<GridCoord> cells = CellsOf(g, p);
                ExpectValidCells(g, cells);
                EXPECT_EQ(cells.front(), start);
                EXPECT_EQ(cells.back(), goal);
                EXPECT_EQ(PathCost(g, cells), PathCost(g, CellsOf(g, plain)))
                    << "round " << round << " run " << run << " request " << q;
                ++compared;
            }
        }
    }
    EXPECT_GT(compared, 400);
    EXPECT_GT(failed, 5);
}

// Requests for the same goal share the field: a start the field has settled costs no expansion, a
// new goal starts the field again, and a start that cannot reach the goal at all (another region)
// fails at once instead of searching every cell it can reach.
TEST(GoalField, RequestsForOneGoalShareTheWork) {
    GridGraph g = test::FromAscii(std::vector<std::string>(30, std::string(40, '.')));
    for (int x = 0; x < 40; ++x) {
        g.SetWalkable({x, 10}, x == 35);  // a floor with one hole
        g.SetWalkable({x, 25}, false);    // a sealed attic above
    }
    GoalField field;
    const Vec2 goal = g.CellCenter({2, 2});
    const Path far = Ask(field, g, g.CellCenter({2, 20}), goal);
    ASSERT_FALSE(far.error);
    const int first = field.Expansions();
    EXPECT_GT(first, 30);
    EXPECT_EQ(field.Refreshes(), 1u);
    // A zombie standing on the way the first one was given: already settled.
    const Path along = Ask(field, g, g.CellCenter({35, 10}), goal);
    ASSERT_FALSE(along.error);
    EXPECT_EQ(field.Expansions(), 0);
    // The attic is a region of its own.
    const Path sealed = Ask(field, g, g.CellCenter({5, 27}), goal);
    EXPECT_TRUE(sealed.error);
    EXPECT_EQ(field.Expansions(), 0);
    EXPECT_EQ(field.Refreshes(), 1u);
    // The player moves a cell: a search from there begins; the one from where he stood is kept
    // while few other goals are asked for.
    const Path moved = Ask(field, g, g.CellCenter({35, 10}), g.CellCenter({3, 2}));
    ASSERT_FALSE(moved.error);
    EXPECT_GT(field.Expansions(), 0);
    EXPECT_EQ(field.Refreshes(), 2u);
    Ask(field, g, g.CellCenter({2, 20}), goal);
    EXPECT_EQ(field.Expansions(), 0);
    for (int x = 4; x < 4 + GoalField::kGoals; ++x)
        Ask(field, g, g.CellCenter({35, 10}), g.CellCenter({x, 2}));
    EXPECT_EQ(field.Refreshes(), 2u + GoalField::kGoals);
    Ask(field, g, g.CellCenter({2, 20}), goal);
    EXPECT_GT(field.Expansions(), 0) << "the oldest goal's search made room for the newer ones";
}

// Landmarks are placed one per Prepare on the largest region, far apart, and stop at their count.
TEST(GoalField, LandmarksGrowOnePerPrepare) {
    GridGraph g = test::BuildHouse();
    GoalField field;
    EXPECT_FALSE(field.Prepare()) << "nothing to prepare before the first request";
    Ask(field, g, {1.1f, 1.6f}, {16.2f, 6.1f});
    int grown = 0;
    while (field.Prepare()) ++grown;
    const GridLandmarks& marks = field.Landmarks();
    EXPECT_EQ(marks.Count(), GridLandmarks::kCount);
    EXPECT_EQ(grown, GridLandmarks::kCount);
    for (int i = 0; i < marks.Count(); ++i) {
        EXPECT_EQ(marks.Region(marks.Cells()[size_t(i)]), marks.LandmarkRegion());
        EXPECT_EQ(marks.Costs(i)[marks.Cells()[size_t(i)]], 0);
    }
}

}  // namespace
}  // namespace ls
