#pragma once
// One search from the goal shared by every request for a way to it: the scene's zombies all chase
// the same player. The search runs backwards from the goal cell and keeps, for every cell it has
// settled, the least cost of the way from there to the goal and the next cell on that way. A request
// whose start cell is settled already is answered by walking those next cells; one that is not goes
// on with the same search, aimed at its own start, until it is. The searches from the last few goal
// cells are kept (a player stepping back and forth, a zombie sent round to another ladder asks for
// a way to that ladder's end); one from a new goal replaces the longest unused, and all start again
// when the grid changes.
//
// The answers cost exactly what the plain search's (PathSearch) cost; where several ways are equally
// short, they may take another one. It has the same interface as PathSearch, so the scheduler can
// run it in slices of cell expansions.
#include <cstdint>
#include <vector>

#include "platform/core/math.h"
#include "platform/pathfinding/grid_graph.h"
#include "platform/pathfinding/landmarks.h"
#include "platform/pathfinding/path_search.h"

namespace ls {

class GoalField {
  public:
    using Status = PathSearch::Status;

    /// Starts answering a request from `from` to `to` (world units). The graph must stay alive; when
    /// its revision changes the field starts over (a request under way must be begun again).
    void Begin(const GridGraph& graph, Vec2 from, Vec2 to, const SearchOptions& options = {});
    /// Settles at most maxExpansions cells for the current request; Running means "call again".
    Status Step(int maxExpansions);
    Status GetStatus() const { return status_; }
    /// Cells settled for the current request so far (the ones it shared cost it nothing).
    int Expansions() const { return expansions_; }
    /// The result once Found or Failed (moved out; the request becomes Idle).
    Path TakeResult();
    /// Drops the current request (the field is kept).
    void Reset() { status_ = Status::Idle; }

    /// Adds one landmark to the grid's estimate (one search over the grid) until all are placed;
    /// returns false when there was nothing left to do. The scheduler calls it once a frame, so the
    /// work is spread; requests are answered rightly before, only with more cells to settle.
    bool Prepare() { return graph_ && landmarks_.Matches(*graph_) && landmarks_.Grow(); }
    /// The regions and landmarks of the grid last asked about.
    const GridLandmarks& Landmarks() const { return landmarks_; }
    /// Searches from a goal begun (for profiling and tests).
    uint64_t Refreshes() const { return refreshes_; }
    /// Cells settled by all requests (for profiling and tests).
    uint64_t TotalExpansions() const { return totalExpansions_; }

    /// Goals whose searches are kept at once.
    static constexpr int kGoals = 4;

  private:
    struct Cell {
        uint32_t stamp = 0;    // generation of the search the entry belongs to
        uint32_t cost = 0;     // least cost to the goal found so far
        int32_t next = -1;     // the next cell on that way (-1: the goal)
        int32_t heapPos = -1;  // place in the open heap; -1 once settled
    };
    struct Entry {
        uint64_t key;    // cost + estimate above, estimate below
        uint32_t order;  // equal keys: the later entry first
        int32_t cell;
    };
    static bool Before(const Entry& a, const Entry& b) {
        return a.key != b.key ? a.key < b.key : a.order > b.order;
    }
    // One term of the estimate: costs[cell] - constant, a landmark's cost to the cell less its
    // cost to the start.
    struct Term {
        const uint16_t* costs = nullptr;
        int32_t constant = 0;
    };
    static constexpr int kTerms = 4;
    // The search from one goal cell.
    struct Tree {
        int goal = -1;
        int aim = -1;  // the start cell the open heap's keys are estimated towards
        int aimX = 0, aimY = 0;
        uint32_t generation = 0;
        uint32_t pushes = 0;
        uint64_t lastUse = 0;
        bool byLandmarks = false;  // the goal's region is the landmarks'
        int terms = 0;
        Term term[kTerms] = {};
        std::vector<Cell> cells;
        std::vector<Entry> heap;
    };
    void Restart(Tree& t, int goal);
    void AimAt(Tree& t, int start);
    // A lower bound on the cost of the way from the start aimed at to the cell.
    uint32_t Estimate(const Tree& t, int cell) const {
        const int y = static_cast<int>((static_cast<uint64_t>(cell) * rowMultiplier_) >> rowShift_);
        const int x = cell - y * width_;
        const uint32_t dx = static_cast<uint32_t>(x > t.aimX ? x - t.aimX : t.aimX - x);
        const uint32_t dy = static_cast<uint32_t>(y > t.aimY ? y - t.aimY : t.aimY - y);
        int32_t best = static_cast<int32_t>(diagonal_ ? 10 * (dx > dy ? dx : dy) + 4 * (dx > dy ? dy : dx)
                                                      : 10 * (dx + dy));
        for (int i = 0; i < t.terms; ++i) {
            const int32_t v = static_cast<int32_t>(t.term[i].costs[cell]) - t.term[i].constant;
            best = v > best ? v : best;
        }
        return static_cast<uint32_t>(best);
    }
    void Finish(bool found);
    static void SiftUp(Tree& t, int32_t pos, Entry e);
    static void SiftDown(Tree& t, int32_t pos, Entry e);

    const GridGraph* graph_ = nullptr;
    uint64_t revision_ = 0;
    int width_ = 0;
    bool diagonal_ = true;
    int rowShift_ = 0;
    uint64_t rowMultiplier_ = 0;
    GridLandmarks landmarks_;
    std::vector<Tree> trees_;
    Tree* tree_ = nullptr;  // the current request's
    uint64_t uses_ = 0;

    SearchOptions options_;
    Vec2 to_;
    int start_ = -1;
    Status status_ = Status::Idle;
    int expansions_ = 0;
    Path result_;
    std::vector<GridCoord> route_;
    uint64_t refreshes_ = 0;
    uint64_t totalExpansions_ = 0;
};

}  // namespace ls
