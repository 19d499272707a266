#pragma once
// A* over a GridGraph with an indexed binary heap (decrease-key, so each node is queued at most
// once). One PathSearch object keeps its node arrays between searches (a generation number marks
// which entries belong to the current search, so nothing is cleared per search) and can run a search
// in slices of node expansions, which is how the scheduler spreads work over frames.
//
// A search object also remembers its recent results by start cell, goal cell and options on one
// revision of one grid. The same search asked again (a crowd of zombies standing in a few cells,
// chasing a player who stands still) is answered from memory, yet it reports the same expansions
// in the same slices and ends in the same Step call as the search itself would: callers that
// budget by expansions see no difference but the time saved.
#include <cstdint>
#include <unordered_map>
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
    /// Searches answered from memory so far (for profiling and tests).
    uint64_t Remembered() const { return remembered_; }
    /// Searches are remembered while this is on (the default). Switching drops what is remembered
    /// and a search being played back from it.
    void SetMemory(bool on) {
        if (replay_) Reset();
        replay_ = nullptr;
        memoryOn_ = on;
        memory_.clear();
    }

  private:
    // How a finished search ended, for replaying it: at the top of the expansion loop (the goal
    // reached, or the expansion limit), or by running out of open nodes right after an expansion.
    struct Memo {
        std::vector<Vec2> centres;  // the cell centres of the path, simplified; empty when it failed
        int expansions = 0;
        bool found = false;
        bool endsAtLoopTop = false;
    };
    struct MemoryKey {
        int start, goal;
        bool operator==(const MemoryKey&) const = default;
    };
    struct MemoryHash {
        size_t operator()(const MemoryKey& k) const {
            return std::hash<uint64_t>()((uint64_t(uint32_t(k.start)) << 32) | uint32_t(k.goal));
        }
    };
    static constexpr size_t kMemoryEntries = 1024;
    void ForgetIfStale();
    Status Replay(int maxExpansions);
    // Per cell of the grid, valid while `stamp` is the current search's generation. An expanded
    // cell keeps g = 0, so that no way to it ever counts as cheaper (its g is not needed again).
    struct Cell {
        uint32_t stamp = 0;
        uint32_t g = 0;
    };
    static constexpr int32_t kNoParent = -1;

    template <bool kPacked, bool kDiagonal>
    Status Expand(int maxExpansions);
    void Finish(bool found, bool atLoopTop = false);

    const GridGraph* graph_ = nullptr;
    SearchOptions options_;
    Vec2 to_;
    int start_ = -1, goal_ = -1;
    GridCoord goalCell_;
    Status status_ = Status::Idle;
    int expansions_ = 0;
    uint32_t generation_ = 0;
    std::vector<Cell> cells_;
    std::vector<int32_t> heapPos_;  // where an open cell stands in the heap
    std::vector<int32_t> parent_;
    // The open list, a binary heap ordered by f, then h. Entries are one word (the key above the
    // cell index) when the grid's largest costs leave room for that, else a key and a cell.
    std::vector<uint64_t> packed_;
    struct Wide {
        uint64_t key;  // f in the high half, h in the low half
        int32_t cell;
    };
    std::vector<Wide> wide_;
    int32_t heapSize_ = 0;
    bool packedHeap_ = false;
    int cellBits_ = 0;  // bits of the cell index in a packed entry
    int hBits_ = 0;     // bits of h in a packed entry
    Path result_;
    std::vector<GridCoord> route_;  // the cells of a found path, reused

    std::unordered_map<MemoryKey, Memo, MemoryHash> memory_;
    const GridGraph* memoryGraph_ = nullptr;
    uint64_t memoryRevision_ = 0;
    PathSimplify memorySimplify_ = PathSimplify::None;
    int memoryMaxExpansions_ = 0;
    bool memoryOn_ = true;
    const Memo* replay_ = nullptr;  // the remembered search being replayed, or null
    uint64_t remembered_ = 0;
};

/// Searches a whole path at once (tools, tests, one-off queries).
Path FindPath(const GridGraph& graph, Vec2 from, Vec2 to, const SearchOptions& options = {});

/// The cells of a route that a path of this mode keeps (the first and last always).
std::vector<GridCoord> SimplifyRoute(const GridGraph& graph, const std::vector<GridCoord>& cells,
                                     PathSimplify mode);

/// The centres of the cells of a route that a path of this mode keeps, into `out` (the exact end
/// point is the caller's to add).
void RouteCentres(const GridGraph& graph, const std::vector<GridCoord>& route, PathSimplify mode,
                  std::vector<Vec2>& out);

/// Cost of a path given as consecutive neighbouring cells, in the search's units: 10 per straight
/// step and 14 per diagonal one, times the weight of the cell entered (tests and tools).
uint64_t PathCost(const GridGraph& graph, const std::vector<GridCoord>& cells);

}  // namespace ls
