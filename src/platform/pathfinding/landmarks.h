#pragma once
// Which cells of a grid can reach each other at all (regions), and the least costs from a few
// far-apart cells (landmarks) to every cell, worked out once per grid revision. They give the
// shared search from the goal (GoalField) a far better estimate of the way left than the
// straight-line one: a zombie on another floor whose way runs off to a distant ladder is searched
// along that way instead of through every cell between it and the player.
//
// The estimate follows from the triangle inequality: for every landmark L and cells a, b,
//     d(a, b) >= d(L, b) - d(L, a),
// so it never overestimates and drops by no more than a step costs, and the search still returns a
// path of the least cost.
#include <cstdint>
#include <vector>

#include "platform/pathfinding/grid_graph.h"

namespace ls {

class GridLandmarks {
  public:
    static constexpr int kCount = 16;               ///< landmarks per grid, at most
    static constexpr uint16_t kFar = UINT16_MAX;    ///< a cell outside the landmarks' region
    static constexpr uint32_t kMaxCost = kFar - 1;  ///< a grid dearer across is left without landmarks
    static constexpr int32_t kNoRegion = -1;        ///< the region of a blocked cell

    /// Works out the regions of the grid as it stands (its revision is noted) and forgets the
    /// landmarks; they are then added one by one by Grow.
    void Reset(const GridGraph& graph);
    /// Adds the next landmark: one search over the largest region (the first call places the first
    /// one by such a search as well). Returns false, doing nothing, once every landmark is placed.
    bool Grow();
    /// True once Grow has nothing left to do.
    bool Complete() const { return complete_; }
    /// True when worked out for this grid at its current revision (complete or not).
    bool Matches(const GridGraph& graph) const { return graph_ == &graph && revision_ == graph.Revision(); }

    /// Landmarks placed so far.
    int Count() const { return static_cast<int>(cells_.size()); }
    /// The landmark cells (grid indices).
    const std::vector<int32_t>& Cells() const { return cells_; }
    /// The region of a cell: walkable cells reach each other exactly when their regions are equal.
    int32_t Region(int index) const { return region_[static_cast<size_t>(index)]; }
    /// The region the landmarks lie in, the largest (kNoRegion on a grid without walkable cells).
    int32_t LandmarkRegion() const { return landmarkRegion_; }
    /// The least cost from landmark i to every cell, by cell index; kFar outside its region. Valid
    /// until the next Reset.
    const uint16_t* Costs(int i) const { return costs_[static_cast<size_t>(i)].data(); }
    /// Cells settled by the searches so far (for profiling).
    uint64_t Expansions() const { return expansions_; }

  private:
    const GridGraph* graph_ = nullptr;
    uint64_t revision_ = 0;
    bool complete_ = true;
    int32_t landmarkRegion_ = kNoRegion;
    int32_t regionFirst_ = -1;  // the first cell of the largest region
    int32_t next_ = -1;         // while growing: the next landmark
    uint64_t expansions_ = 0;
    std::vector<int32_t> cells_;
    std::vector<int32_t> region_;
    std::vector<std::vector<uint16_t>> costs_;
    std::vector<uint32_t> nearest_;  // while growing: cost from the nearest landmark so far
};

}  // namespace ls
