#pragma once
// The walkable grid that zombie paths are searched on. It is built by rasterising the level's
// solid colliders (handed over as plain shapes, so this module needs nothing of the object model)
// and can be rebuilt piecewise when a barricade appears or breaks.
//
// World y points up (side view). Cell (0, 0) is the bottom-left cell; its lower-left corner is
// the grid origin. Points outside the grid are treated as lying on its nearest border cell.
#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace ls {

/// What every search over the grid counts a step as: 10 to a side cell, 14 to a diagonal one,
/// times the weight of the cell entered.
namespace grid {
inline constexpr uint32_t kStraight = 10;
inline constexpr uint32_t kDiagonal = 14;
inline bool Finite(float v) {
    return std::isfinite(v);
}
inline bool Finite(Vec2 v) {
    return Finite(v.x) && Finite(v.y);
}
}  // namespace grid

/// One shape to rasterise, in world units. Build with the factory functions below.
struct ObstacleShape {
    enum class Kind { Box, RotatedBox, Circle, Polygon, Segment };

    Kind kind = Kind::Box;
    Vec2 center;               ///< Box, RotatedBox, Circle
    Vec2 halfExtents;          ///< Box, RotatedBox
    float angleDeg = 0;        ///< RotatedBox, counter-clockwise
    float radius = 0;          ///< Circle
    std::vector<Vec2> points;  ///< Polygon (any order; its convex hull is used) or Segment (two points)
    /// What the shape does to the cells it overlaps.
    enum class Role {
        Solid,    ///< blocked; grown by half the collision diameter
        Passage,  ///< walkable whatever else lies there, and never weighted as air: ladder shafts
        Costly,   ///< walkable at `cost` times the price, grown like a solid: barricades, so paths go
                  ///< round them where they can and through them (to break them) where they must
    };
    Role role = Role::Solid;
    int cost = 1;  ///< Costly only: 1..GridGraph::kMaxWeight
    /// Shown in error messages (the engine passes the collider's object name).
    std::string label;

    /// An axis-aligned box given by its min corner and size.
    static ObstacleShape Box(Rect r, std::string label = {});
    /// An axis-aligned box given by its centre and half extents.
    static ObstacleShape BoxAt(Vec2 center, Vec2 halfExtents, std::string label = {});
    /// A box rotated counter-clockwise by angleDeg degrees about its centre.
    static ObstacleShape RotatedBox(Vec2 center, Vec2 halfExtents, float angleDeg, std::string label = {});
    /// A circle of `radius` world units.
    static ObstacleShape Circle(Vec2 center, float radius, std::string label = {});
    /// A convex polygon; concave point sets are replaced by their convex hull, as the physics does.
    static ObstacleShape Polygon(std::vector<Vec2> points, std::string label = {});
    /// A zero-thickness segment (edge and chain colliders, one shape per edge).
    static ObstacleShape Segment(Vec2 a, Vec2 b, std::string label = {});
    /// The same shape as a passage.
    ObstacleShape AsPassage() const;
    /// The same shape as a costly area entered at `stepCost` (1..GridGraph::kMaxWeight) times the price.
    ObstacleShape AsCostly(int stepCost) const;
};

enum class Connectivity { Four, Eight };

/// Where the grid lies and how it treats its cells. Fixed for the lifetime of a GridGraph.
struct GridSettings {
    Vec2 origin;             ///< world position of the lower-left corner of cell (0, 0)
    float cellSize = 0.25f;  ///< world units per cell side
    int width = 0;           ///< cells along x
    int height = 0;          ///< cells along y
    /// Agent diameter in world units: solid shapes grow by half of it, so a path keeps the agent's
    /// centre that far from walls. 0 = cells are blocked only where a shape overlaps them.
    float collisionDiameter = 0;
    /// Eight: diagonal steps allowed, but never past a blocked orthogonal neighbour (no corner cutting).
    Connectivity connectivity = Connectivity::Eight;
    /// Side-view weighting: a walkable cell with no solid cell within supportDepth world units below
    /// it (open air) costs unsupportedWeight times a supported one, so paths keep to the floors and
    /// change height only where they must. 0 = every cell costs the same.
    float supportDepth = 0;
    int unsupportedWeight = 1;  ///< 1..100
};

/// Integer cell coordinates; x to the right, y up.
struct GridCoord {
    int x = 0, y = 0;
    constexpr bool operator==(const GridCoord&) const = default;
};

class GridGraph {
  public:
    static constexpr int kMaxCells = 1 << 21;  ///< width * height limit (keeps path costs in 32 bits)
    static constexpr int kMaxWeight = 100;

    /// An empty 0 x 0 grid: every search on it fails.
    GridGraph() = default;
    /// A grid with every cell walkable. Throws ContentError when the settings are unusable
    /// (cell size not positive, size outside 1..kMaxCells, weights outside 1..kMaxWeight, not finite).
    explicit GridGraph(const GridSettings& settings);

    /// Rasterises the whole grid from these shapes (any roles, in any order). Throws ContentError
    /// naming the shape (index and label) when one is malformed; the grid is then left unchanged.
    void Build(std::span<const ObstacleShape> shapes);
    /// Recomputes only the cells that a change inside `area` (world units) can affect; `shapes` is
    /// the complete current list. The result equals Build(shapes) when nothing outside `area`
    /// changed since the last build. Use it when a barricade is placed or destroyed.
    void RebuildRegion(Rect area, std::span<const ObstacleShape> shapes);
    /// Sets one cell by hand (tools and tests); weights of the cells above it follow.
    void SetWalkable(GridCoord c, bool walkable);

    /// The settings given at construction.
    const GridSettings& Settings() const { return settings_; }
    /// Size in cells.
    int Width() const { return settings_.width; }
    int Height() const { return settings_.height; }
    /// World units per cell side.
    float CellSize() const { return settings_.cellSize; }
    /// Width * Height.
    int CellCount() const { return settings_.width * settings_.height; }
    /// Changes on every Build, RebuildRegion and SetWalkable, and differs between grids, so a
    /// search that started on other contents can tell (the scheduler then restarts it).
    uint64_t Revision() const { return revision_; }

    /// True for cells of the grid.
    bool InBounds(GridCoord c) const { return c.x >= 0 && c.y >= 0 && c.x < Width() && c.y < Height(); }
    /// False outside the grid.
    bool IsWalkable(GridCoord c) const { return InBounds(c) && weights_[Index(c)] != 0; }
    /// Cost multiplier of entering the cell: 0 when blocked, else 1..kMaxWeight.
    int Weight(GridCoord c) const { return InBounds(c) ? weights_[Index(c)] : 0; }
    /// All weights row by row from the bottom (Index order); valid until the grid is destroyed.
    const uint8_t* WeightData() const { return weights_.data(); }
    /// Row-major index of a cell (bottom row first); the cell must be in bounds.
    int Index(GridCoord c) const { return c.y * settings_.width + c.x; }
    /// The cell of an index from Index().
    GridCoord CoordOf(int index) const { return {index % settings_.width, index / settings_.width}; }

    /// The cell containing a world point, clamped onto the grid. Requires a non-empty grid.
    GridCoord CellAt(Vec2 world) const;
    /// World position of a cell's centre.
    Vec2 CellCenter(GridCoord c) const;
    /// The walkable cell whose centre is nearest to `world` (ties: lowest row, then lowest column),
    /// searching no farther than maxDistance world units from the point's (clamped) cell; empty
    /// when there is none. A point in a walkable cell gives that cell.
    std::optional<GridCoord> NearestWalkable(Vec2 world, float maxDistance) const;

    /// Rows from top to bottom: '#' blocked, '.' walkable, '~' walkable with extra weight, one line
    /// per row. For logs and tests.
    std::string ToString() const;

  private:
    void Rasterise(int x0, int y0, int x1, int y1, std::span<const ObstacleShape> shapes);
    void RecomputeWeights(int x0, int y0, int x1, int y1);

    GridSettings settings_;
    std::vector<uint8_t> weights_;  // 0 = blocked, else cost multiplier
    std::vector<uint8_t> passage_;  // 1 = forced open by a passage shape
    std::vector<uint8_t> cost_;     // highest cost of the costly shapes on the cell, else 1
    uint64_t revision_ = 0;
};

}  // namespace ls
