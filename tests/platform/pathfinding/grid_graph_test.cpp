/*
 * Checks how GridGraph turns obstacle shapes into cell weights, where 0 is blocked, 1 is plain
 * ground and higher values are costlier to enter. Shapes go through Build or RebuildRegion, and
 * the result is read back as a ToString drawing or as the exact numbers from Weights. Bad input
 * has to throw ContentError, and a failed build may not change the grid. The last test asks a
 * finished grid for the walkable cell nearest to a point. The tests share no grid, so their order
 * does not matter.
 */
#include "platform/pathfinding/grid_graph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fixtures.h"
#include "platform/core/log.h"

namespace ls {
namespace {

GridSettings Small(float diameter = 0) {
    GridSettings s;
    s.cellSize = 1;
    s.width = 8;
    s.height = 6;
    s.collisionDiameter = diameter;
    return s;
}

// Ends every row with a newline, the last one too, because ToString does the same and the two are
// compared as whole strings.
std::string Rows(const std::vector<std::string>& rows) {
    std::string out;
    for (const auto& r : rows) out += r + "\n";
    return out;
}

// Lists the weights from the bottom row up, so two grids of the same size can be compared cell by
// cell, costs included.
std::vector<int> Weights(const GridGraph& g) {
    std::vector<int> w;
    for (int y = 0; y < g.Height(); ++y)
        for (int x = 0; x < g.Width(); ++x) w.push_back(g.Weight({x, y}));
    return w;
}

struct RasterCase {
    const char* name;
    ObstacleShape shape;
    float diameter;
    std::vector<std::string> expected;  // top row first
};

TEST(GridGraph, RasterisesEachShapeKind) {
    // A cell is blocked when the shape reaches into its square, even if its centre stays clear. In
    // the erosion case the radius is 1.2: cell (1, 4) is 1 away from the box and blocked, while
    // cell (1, 5) is about 1.41 from the box's corner and stays open.
    const std::vector<RasterCase> cases = {
        {"box on grid lines blocks only the cells inside",
         ObstacleShape::Box({2, 1, 3, 2}),
         0,
         {"........", "........", "........", "..###...", "..###...", "........"}},
        {"segment along a grid line blocks both rows",
         ObstacleShape::Segment({0, 3}, {8, 3}),
         0,
         {"........", "........", "########", "########", "........", "........"}},
        {"circle",
         ObstacleShape::Circle({4, 3}, 1.2f),
         0,
         {"........", "...##...", "..####..", "..####..", "...##...", "........"}},
        {"thin rotated box crossing cell corners",
         ObstacleShape::RotatedBox({4, 3}, {3, 0.1f}, 45),
         0,
         {".....##.", "....###.", "...###..", "..###...", ".###....", ".##....."}},
        {"polygon points in any order, inner point ignored",
         ObstacleShape::Polygon({{1, 1}, {7, 1}, {4, 2}, {4, 5}}),
         0,
         {"........", "...##...", "..####..", ".######.", ".######.", "........"}},
        {"erosion grows a box by half the diameter, corners rounded",
         ObstacleShape::Box({3, 2, 2, 2}),
         2.4f,
         {"..####..", ".######.", ".######.", ".######.", ".######.", "..####.."}},
    };
    for (const auto& c : cases) {
        GridGraph g(Small(c.diameter));
        std::vector<ObstacleShape> shapes = {c.shape};
        g.Build(shapes);
        EXPECT_EQ(g.ToString(), Rows(c.expected)) << c.name;
    }
}

TEST(GridGraph, PassageOpensAFloorAndAirCostsMore) {
    GridSettings s = Small();
    s.supportDepth = 1;
    s.unsupportedWeight = 5;
    GridGraph g(s);
    std::vector<ObstacleShape> shapes = {ObstacleShape::Box({0, 2, 8, 1}, "Floor"),
                                         ObstacleShape::Box({3, 0, 1, 6}, "Ladder").AsPassage()};
    g.Build(shapes);
    // With a support depth of 1 only the row right above the floor is plain ground, and the rows
    // higher up become air, drawn '~'. The bottom row counts as supported although no shape lies
    // under it.
    EXPECT_EQ(g.ToString(), Rows({"~~~.~~~~", "~~~.~~~~", "........", "###.####", "~~~.~~~~", "........"}));
    EXPECT_EQ(g.Weight({0, 4}), 5);
    EXPECT_EQ(g.Weight({3, 4}), 1);  // ladder shafts are climbed, not flown through
    EXPECT_EQ(g.Weight({0, 2}), 0);
}

TEST(GridGraph, RejectsBadShapesAndSettingsByName) {
    struct ShapeCase {
        ObstacleShape shape;
        const char* message;
    };
    // NaN compares false with everything, so a test for a negative radius alone would let it
    // through.
    const float nan = std::nanf("");
    const std::vector<ShapeCase> shapes = {
        {ObstacleShape::Polygon({{0, 0}, {1, 1}}, "Roof"),
         "obstacle 1 \"Roof\": polygon needs at least 3 points"},
        {ObstacleShape::Circle({1, 1}, nan, "Barrel"),
         "obstacle 1 \"Barrel\": circle has a non-finite value"},
        {ObstacleShape::Box({1, 1, -2, 1}, "Crate"), "obstacle 1 \"Crate\": box size is negative"},
        {ObstacleShape::Circle({1, 1}, -1), "obstacle 1: circle radius is negative"},
        {ObstacleShape::Box({1, 1, 1, 1}, "Barrikade").AsCostly(0),
         "obstacle 1 \"Barrikade\": cost must be 1..100"},
    };
    for (const auto& c : shapes) {
        GridGraph g(Small());
        // The valid box comes first, so the bad shape has index 1 in the message, and a build that
        // applied shapes before checking them all would show up in the drawing.
        std::vector<ObstacleShape> list = {ObstacleShape::Box({0, 0, 8, 1}), c.shape};
        const std::string before = g.ToString();
        try {
            g.Build(list);
            ADD_FAILURE() << "accepted: " << c.message;
        } catch (const ContentError& e) {
            EXPECT_EQ(std::string(e.what()), std::string("path grid: ") + c.message);
        }
        EXPECT_EQ(g.ToString(), before) << "a failed build must leave the grid as it was";
    }
    // The factory takes just two points, so the third is added by hand.
    ObstacleShape threePointSegment = ObstacleShape::Segment({0, 0}, {1, 1});
    threePointSegment.points.push_back({2, 2});
    GridGraph g(Small());
    std::vector<ObstacleShape> list = {threePointSegment};
    EXPECT_THROW(g.Build(list), ContentError);

    auto withSettings = [](auto edit) {
        GridSettings s = Small();
        edit(s);
        return s;
    };
    // Each entry spoils the otherwise valid Small() settings in one respect. The 4096 by 4096 grid
    // would need 16,777,216 cells.
    const std::vector<GridSettings> badSettings = {
        withSettings([](GridSettings& s) { s.cellSize = 0; }),
        withSettings([](GridSettings& s) { s.width = 0; }),
        withSettings([](GridSettings& s) { s.width = 4096, s.height = 4096; }),
        withSettings([](GridSettings& s) { s.unsupportedWeight = 0; }),
        withSettings([](GridSettings& s) { s.unsupportedWeight = 101; }),
        withSettings([](GridSettings& s) { s.collisionDiameter = -1; }),
        withSettings([](GridSettings& s) { s.origin.x = std::nanf(""); }),
    };
    // The braces matter: GridGraph(s) as a statement would declare a new variable named s instead
    // of building a grid from the settings.
    for (const auto& s : badSettings) EXPECT_THROW(GridGraph{s}, ContentError);
}

TEST(GridGraph, RegionRebuildMatchesAFullBuild) {
    GridSettings s = test::HouseSettings();
    // Erosion and support both carry a shape's effect past its own outline, so a region rebuild
    // has to update cells outside the rectangle it is given.
    s.collisionDiameter = 0.5f;
    s.supportDepth = 1.5f;
    s.unsupportedWeight = 4;
    std::vector<ObstacleShape> house = test::TwoStoreyHouse();
    house.push_back(ObstacleShape::Box({13, 1, 1, 9}, "Ladder").AsPassage());
    GridGraph g(s);
    g.Build(house);
    const std::vector<int> plain = Weights(g);

    // A costly barricade on the upper floor and a solid rotated crate on the ground, placed then removed.
    const Rect barricade{8, 5.25f, 0.5f, 1.5f};
    const std::vector<ObstacleShape> extras = {
        ObstacleShape::Box(barricade, "Barrikade").AsCostly(30),
        ObstacleShape::RotatedBox({6, 1.7f}, {0.25f, 0.7f}, 20, "Crate")};
    std::vector<ObstacleShape> withBarricades = house;
    withBarricades.insert(withBarricades.end(), extras.begin(), extras.end());
    GridGraph full(s);
    full.Build(withBarricades);
    // Without a real difference here, the comparisons below would prove nothing.
    ASSERT_NE(Weights(full), plain);

    const uint64_t revision = g.Revision();
    g.RebuildRegion(barricade, withBarricades);
    // The crate's half sizes 0.25 and 0.7, turned by 20 degrees, reach about 0.47 sideways and
    // 0.74 up and down, so this rectangle encloses it.
    g.RebuildRegion({5.5f, 0.8f, 1, 1.8f}, withBarricades);
    EXPECT_NE(g.Revision(), revision);
    EXPECT_EQ(Weights(g), Weights(full));

    // Removal is a rebuild of the same region with a list that no longer holds the shape.
    g.RebuildRegion(barricade, house);
    g.RebuildRegion({5.5f, 0.8f, 1, 1.8f}, house);
    EXPECT_EQ(Weights(g), plain);
}

TEST(GridGraph, NearestWalkableCell) {
    GridGraph g = test::FromAscii({".......", ".#####.", ".#####.", ".#####.", "......."});
    EXPECT_EQ(g.NearestWalkable({0.5f, 0.5f}, 1), (GridCoord{0, 0}));  // already walkable
    // Equal distances up and down: the upper cell wins, agents stand on top of things.
    EXPECT_EQ(g.NearestWalkable({3.5f, 2.5f}, 3), (GridCoord{3, 4}));
    // Distance runs to the cell's centre: 1.7 down to y 0.5 against 2.3 up to y 4.5. That is also
    // why the limit of 1.5 below finds nothing.
    EXPECT_EQ(g.NearestWalkable({3.5f, 2.2f}, 3), (GridCoord{3, 0}));
    EXPECT_EQ(g.NearestWalkable({3.5f, 2.2f}, 1.5f), std::nullopt);     // too far
    // The limit counts from the point moved onto the border, not from the 5 units outside it.
    EXPECT_EQ(g.NearestWalkable({-5, 2.5f}, 0.1f), (GridCoord{0, 2}));  // outside: onto the border
    EXPECT_EQ(g.NearestWalkable({std::nanf(""), 1}, 5), std::nullopt);
}

}  // namespace
}  // namespace ls
