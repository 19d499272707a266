#pragma once
// Small grids and a two-storey house for the path-finding tests.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/pathfinding/grid_graph.h"
#include "platform/pathfinding/path_search.h"

namespace ls::test {

/// A grid of 1-unit cells drawn as text, top row first: '#' blocked, anything else walkable.
inline GridGraph FromAscii(const std::vector<std::string>& rows, GridSettings base = {}) {
    base.cellSize = 1;
    base.height = static_cast<int>(rows.size());
    base.width = static_cast<int>(rows.front().size());
    GridGraph g(base);
    for (int r = 0; r < base.height; ++r)
        for (int x = 0; x < base.width; ++x)
            if (rows[r][x] == '#') g.SetWalkable({x, base.height - 1 - r}, false);
    return g;
}

/// The cell of the first `ch` in a FromAscii drawing.
inline GridCoord Find(const std::vector<std::string>& rows, char ch) {
    for (size_t r = 0; r < rows.size(); ++r) {
        size_t x = rows[r].find(ch);
        if (x != std::string::npos) return {static_cast<int>(x), static_cast<int>(rows.size() - 1 - r)};
    }
    ADD_FAILURE() << "no '" << ch << "' in the drawing";
    return {};
}

/// The house: 20 x 10 units, ground at y 0..1, outer walls at x 3 and 17 (the left one has a door
/// at ground level), an upper floor at y 5..5.25 with a ladder hole at x 13..14, and a roof at y 9.
inline std::vector<ObstacleShape> TwoStoreyHouse() {
    return {
        ObstacleShape::Box({0, 0, 20, 1}, "Ground"),
        ObstacleShape::Box({3, 3, 0.25f, 6}, "WallLeft"),  // door below y = 3
        ObstacleShape::Box({16.75f, 1, 0.25f, 8}, "WallRight"),
        ObstacleShape::Box({3, 5, 10, 0.25f}, "Floor2Left"),
        ObstacleShape::Box({14, 5, 3, 0.25f}, "Floor2Right"),
        ObstacleShape::Box({3, 9, 14, 0.25f}, "Roof"),
    };
}

inline GridSettings HouseSettings() {
    GridSettings s;
    s.origin = {0, 0};
    s.cellSize = 0.25f;
    s.width = 80;
    s.height = 40;
    return s;
}

inline GridGraph BuildHouse(GridSettings s = HouseSettings(), const std::vector<ObstacleShape>& extra = {}) {
    GridGraph g(s);
    std::vector<ObstacleShape> shapes = TwoStoreyHouse();
    shapes.insert(shapes.end(), extra.begin(), extra.end());
    g.Build(shapes);
    return g;
}

/// The cells behind a path's waypoints: every point but the exact end point, which the search appends
/// unless it is a cell centre (the tests keep their end points off cell centres or in the goal cell).
inline std::vector<GridCoord> CellsOf(const GridGraph& g, const Path& p) {
    std::vector<GridCoord> cells;
    for (size_t i = 0; i < p.vectorPath.size(); ++i) {
        Vec2 v = p.vectorPath[i];
        if (i + 1 == p.vectorPath.size() && !(g.CellCenter(g.CellAt(v)) == v)) break;
        cells.push_back(g.CellAt(v));
    }
    return cells;
}

/// Every step joins neighbouring walkable cells and no diagonal step cuts a blocked corner.
inline void ExpectValidCells(const GridGraph& g, const std::vector<GridCoord>& cells) {
    ASSERT_FALSE(cells.empty());
    for (size_t i = 0; i < cells.size(); ++i) {
        EXPECT_TRUE(g.IsWalkable(cells[i])) << "cell " << cells[i].x << "," << cells[i].y << " is blocked";
        if (i == 0) continue;
        int dx = cells[i].x - cells[i - 1].x, dy = cells[i].y - cells[i - 1].y;
        ASSERT_LE(std::abs(dx), 1) << "step " << i;
        ASSERT_LE(std::abs(dy), 1) << "step " << i;
        ASSERT_FALSE(dx == 0 && dy == 0) << "repeated cell at step " << i;
        if (dx != 0 && dy != 0) {
            EXPECT_NE(g.Settings().connectivity, Connectivity::Four) << "diagonal step " << i;
            EXPECT_TRUE(g.IsWalkable({cells[i - 1].x + dx, cells[i - 1].y}) &&
                        g.IsWalkable({cells[i - 1].x, cells[i - 1].y + dy}))
                << "corner cut at step " << i;
        }
    }
}

}  // namespace ls::test
