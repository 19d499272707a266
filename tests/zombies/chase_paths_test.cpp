// The zombies' path requests on the grids of the three worlds as their scenes build them: the
// search shared by the requests for one goal gives every zombie a way exactly as short as its own
// search would, across floors and ladders, and fails where that fails. The goals stand on floors,
// as a player does; the zombies anywhere a cell is free.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/nav/nav.h"
#include "platform/pathfinding/goal_field.h"
#include "platform/pathfinding/path_search.h"
#include "support/engine_test.h"

using namespace ls;

namespace {

class ChasePathsTest : public lstest::GameAssetsTest, public ::testing::WithParamInterface<const char*> {};

// The cells behind a path's waypoints (its end points are cell centres here).
std::vector<GridCoord> Cells(const GridGraph& g, const Path& p) {
    std::vector<GridCoord> cells;
    for (Vec2 v : p.vectorPath) cells.push_back(g.CellAt(v));
    return cells;
}

TEST_P(ChasePathsTest, SharedSearchCostsWhatTheZombiesOwnSearchCosts) {
    LoadScene(GetParam());
    Step();  // the path-finder scans its grid when it starts
    ASSERT_NE(AstarPath::Active(), nullptr);
    const GridGraph g = *AstarPath::Active()->graph();
    std::mt19937 rng(5);  // raw output only: the distributions differ between libraries
    auto cell = [&] {
        return GridCoord{int(rng() % uint32_t(g.Width())), int(rng() % uint32_t(g.Height()))};
    };
    auto onFloor = [&](GridCoord c) { return g.Weight(c) == 1 && !g.IsWalkable({c.x, c.y - 1}); };
    GoalField field;
    int compared = 0, otherFloor = 0, failed = 0;
    for (int run = 0; run < 10; ++run) {
        GridCoord goal = cell();
        while (!onFloor(goal)) goal = cell();
        if (run % 2) field.Prepare();  // the landmarks come a frame at a time as the level starts
        for (int q = 0; q < 20; ++q) {
            GridCoord start = cell();
            while (!g.IsWalkable(start)) start = cell();
            field.Begin(g, g.CellCenter(start), g.CellCenter(goal));
            while (field.Step(1 << 30) == GoalField::Status::Running) {
            }
            const Path shared = field.TakeResult();
            const Path own = FindPath(g, g.CellCenter(start), g.CellCenter(goal));
            ASSERT_EQ(shared.error, own.error) << GetParam() << " run " << run << " request " << q;
            if (own.error) {
                ++failed;
                continue;
            }
            const std::vector<GridCoord> cells = Cells(g, shared);
            ASSERT_EQ(cells.front(), start);
            ASSERT_EQ(cells.back(), goal);
            for (size_t i = 1; i < cells.size(); ++i) {
                ASSERT_TRUE(g.IsWalkable(cells[i]));
                ASSERT_LE(std::abs(cells[i].x - cells[i - 1].x), 1);
                ASSERT_LE(std::abs(cells[i].y - cells[i - 1].y), 1);
            }
            EXPECT_EQ(PathCost(g, cells), PathCost(g, Cells(g, own)))
                << GetParam() << " run " << run << " request " << q;
            otherFloor += std::abs(start.y - goal.y) * g.CellSize() > 4;
            ++compared;
        }
        if (run == 3)
            while (field.Prepare()) {
            }
    }
    EXPECT_GT(compared, 80);
    EXPECT_GT(otherFloor, 40) << "most zombies should be on other floors than the player";
    (void)failed;  // cells sealed off the level (inside furniture, under the ground) fail in both
}

INSTANTIATE_TEST_SUITE_P(Worlds, ChasePathsTest,
                         ::testing::Values("Day_42", "Basement_level_5", "Cave_level_5"));

}  // namespace
