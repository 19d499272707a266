#pragma once
// A* over a GridGraph with an indexed binary heap (decrease-key, so each node is queued at most
// once). One PathSearch object keeps its node arrays between searches (a generation number marks
// which entries belong to the current search, so nothing is cleared per search) and can run a search
// in slices of node expansions, which is how the scheduler spreads work over frames.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/pathfinding/grid_graph.h"

namespace ls {

/// The answer to a path request: world-space waypoints (cell centres from the start cell on, the
/// exact end point last) or, when there is no way, an empty list and error set.
struct Path {
    std::vector<Vec2> vectorPath;
    bool error = false;
};

enum class PathSimplify {
    None,       ///< every cell centre of the path
    Collinear,  ///< only the cells where the direction changes (the same route, fewer points)
    /// String-pulled: points are skipped while a straight line between the kept ones crosses only
    /// walkable cells no costlier than its two ends (so it does not cut through weighted air).
    LineOfSight,
};

struct SearchOptions {
    PathSimplify simplify = PathSimplify::None;
    /// A start or end point in a blocked cell is moved to the nearest walkable cell within this many
    /// world units; farther than that the request fails.
    float maxSnapDistance = 2.0f;
    /// Give up (error) after this many node expansions; 0 = no limit besides the grid itself.
    int maxExpansions = 0;
};

class PathSearch {
  public:
    enum class Status { Idle, Running, Found, Failed };

    /// Starts a search from `from` to `to` (world units). The graph must stay alive and unchanged
    /// until the search ends (restart it when graph.Revision() changes).
    void Begin(const GridGraph& graph, Vec2 from, Vec2 to, const SearchOptions& options = {});
    /// Expands at most maxExpansions nodes; returns the status afterwards. Running means "call again".
    Status Step(int maxExpansions);
    /// Where the current search stands.
    Status GetStatus() const { return status_; }
    /// Node expansions of the current search so far.
    int Expansions() const { return expansions_; }
    /// The result once Found or Failed (moved out; the search becomes Idle).
    Path TakeResult();
    /// Drops the current search.
    void Reset() { status_ = Status::Idle; }

  private:
    static constexpr int32_t kClosed = -1;
    static constexpr int32_t kNew = -2;
    struct Node {
        uint32_t generation = 0;  // the search that last touched this node
        uint32_t g = 0;
        int32_t parent = -1;
        int32_t heapPos = kNew;  // index in heap_, or kClosed once expanded
    };
    struct HeapEntry {
        uint64_t key;  // f in the high half, h in the low half: lowest f first, ties to the nearer node
        int32_t node;
    };

    uint32_t Heuristic(GridCoord c) const;
    void Open(int node, GridCoord c, uint32_t g, int parent);
    void SiftUp(int32_t pos);
    int PopMin();
    void Finish(bool found);

    const GridGraph* graph_ = nullptr;
    SearchOptions options_;
    Vec2 to_;
    int start_ = -1, goal_ = -1;
    GridCoord goalCell_;
    Status status_ = Status::Idle;
    int expansions_ = 0;
    uint32_t generation_ = 0;
    std::vector<Node> nodes_;
    std::vector<HeapEntry> heap_;
    Path result_;
};

/// Searches a whole path at once (tools, tests, one-off queries).
Path FindPath(const GridGraph& graph, Vec2 from, Vec2 to, const SearchOptions& options = {});

/// Cost of a path given as consecutive neighbouring cells, in the search's units: 10 per straight
/// step and 14 per diagonal one, times the weight of the cell entered (tests and tools).
uint64_t PathCost(const GridGraph& graph, const std::vector<GridCoord>& cells);

}  // namespace ls
