#include "platform/pathfinding/landmarks.h"

#include <algorithm>
#include <array>

namespace ls {
namespace {

using grid::kDiagonal;
using grid::kStraight;

// A whole-grid search of the least costs from one cell to every cell, by the search's own rules: a
// step costs 10 or 14 times the weight of the cell entered, and a diagonal step needs both
// orthogonal cells free. Costs are whole numbers and a step costs at most 14 * kMaxWeight, so the
// open cells are kept in a ring of buckets by cost (every cost waiting lies within one step of the
// cheapest). Keeps the costs (kUnreached where unreachable) and returns the cells settled.
class Sweep {
  public:
    static constexpr uint32_t kUnreached = UINT32_MAX;

    explicit Sweep(const GridGraph& graph) : graph_(graph), cost_(static_cast<size_t>(graph.CellCount())) {}

    int Run(int source) {
        std::fill(cost_.begin(), cost_.end(), kUnreached);
        for (auto& b : ring_) b.clear();
        const int width = graph_.Width(), height = graph_.Height();
        const uint8_t* weights = graph_.WeightData();
        const bool diagonal = graph_.Settings().connectivity == Connectivity::Eight;
        cost_[static_cast<size_t>(source)] = 0;
        ring_[0].push_back(source);
        size_t waiting = 1;
        int settled = 0;
        for (uint32_t at = 0; waiting > 0; ++at) {
            std::vector<int32_t>& bucket = ring_[at % kRing];
            // The bucket may grow while it is read: steps of cost 0 do not exist, so it does not.
            for (size_t k = 0; k < bucket.size(); ++k) {
                const int32_t node = bucket[k];
                --waiting;
                if (cost_[static_cast<size_t>(node)] != at) continue;  // reached cheaper since
                ++settled;
                const int y = node / width, x = node - y * width;
                const auto walkable = [&](int dx, int dy) -> uint32_t {
                    const int nx = x + dx, ny = y + dy;
                    if (nx < 0 || ny < 0 || nx >= width || ny >= height) return 0;
                    return weights[ny * width + nx];
                };
                const auto relax = [&](int dx, int dy, uint32_t weight, uint32_t step) {
                    const int32_t next = node + dy * width + dx;
                    const uint32_t c = at + step * weight;
                    if (c >= cost_[static_cast<size_t>(next)]) return;
                    cost_[static_cast<size_t>(next)] = c;
                    ring_[c % kRing].push_back(next);
                    ++waiting;
                };
                const uint32_t e = walkable(1, 0), w = walkable(-1, 0), n = walkable(0, 1),
                               s = walkable(0, -1);
                if (e) relax(1, 0, e, kStraight);
                if (w) relax(-1, 0, w, kStraight);
                if (n) relax(0, 1, n, kStraight);
                if (s) relax(0, -1, s, kStraight);
                if (diagonal) {
                    if (e && n)
                        if (uint32_t d = walkable(1, 1)) relax(1, 1, d, kDiagonal);
                    if (w && n)
                        if (uint32_t d = walkable(-1, 1)) relax(-1, 1, d, kDiagonal);
                    if (e && s)
                        if (uint32_t d = walkable(1, -1)) relax(1, -1, d, kDiagonal);
                    if (w && s)
                        if (uint32_t d = walkable(-1, -1)) relax(-1, -1, d, kDiagonal);
                }
            }
            bucket.clear();
        }
        return settled;
    }

    const std::vector<uint32_t>& Costs() const { return cost_; }

  private:
    static constexpr uint32_t kRing = 2048;  // more than the dearest step, 14 * kMaxWeight
    static_assert(kRing > kDiagonal * GridGraph::kMaxWeight);
    const GridGraph& graph_;
    std::vector<uint32_t> cost_;
    std::array<std::vector<int32_t>, kRing> ring_;
};

}  // namespace

void GridLandmarks::Reset(const GridGraph& graph) {
    graph_ = &graph;
    revision_ = graph.Revision();
    cells_.clear();
    costs_.clear();
    costs_.reserve(kCount);
    nearest_.clear();
    expansions_ = 0;
    const int total = graph.CellCount();
    const int width = graph.Width(), height = graph.Height();
    const uint8_t* weights = graph.WeightData();
    region_.assign(static_cast<size_t>(total), kNoRegion);

    // A diagonal step needs both orthogonal cells free, so the cells one can walk between are those
    // joined by orthogonal steps. The largest region gets the landmarks.
    int32_t regions = 0;
    int largestSize = 0;
    landmarkRegion_ = kNoRegion;
    regionFirst_ = -1;
    std::vector<int32_t> stack;
    for (int first = 0; first < total; ++first) {
        if (weights[first] == 0 || region_[static_cast<size_t>(first)] != kNoRegion) continue;
        const int32_t id = regions++;
        int size = 0;
        region_[static_cast<size_t>(first)] = id;
        stack.assign(1, first);
        while (!stack.empty()) {
            const int32_t c = stack.back();
            stack.pop_back();
            ++size;
            const int y = c / width, x = c - y * width;
            const auto visit = [&](int nx, int ny) {
                if (nx < 0 || ny < 0 || nx >= width || ny >= height) return;
                const int32_t n = ny * width + nx;
                if (weights[n] == 0 || region_[static_cast<size_t>(n)] != kNoRegion) return;
                region_[static_cast<size_t>(n)] = id;
                stack.push_back(n);
            };
            visit(x + 1, y);
            visit(x - 1, y);
            visit(x, y + 1);
            visit(x, y - 1);
        }
        if (size > largestSize) {
            largestSize = size;
            landmarkRegion_ = id;
            regionFirst_ = first;
        }
    }
    complete_ = largestSize < 2;
}

// Landmarks far apart: the first is the cell farthest from the region's first cell, each next one
// the cell farthest from all placed so far (ties: the lowest index).
bool GridLandmarks::Grow() {
    if (complete_) return false;
    const GridGraph& graph = *graph_;
    const int total = graph.CellCount();
    Sweep sweep(graph);
    const auto farthest = [&] {
        int32_t best = -1;
        uint32_t bestCost = 0;
        for (int c = 0; c < total; ++c)
            if (nearest_[static_cast<size_t>(c)] != Sweep::kUnreached &&
                nearest_[static_cast<size_t>(c)] > bestCost) {
                bestCost = nearest_[static_cast<size_t>(c)];
                best = c;
            }
        return best;
    };
    if (nearest_.empty()) {
        expansions_ += static_cast<uint64_t>(sweep.Run(regionFirst_));
        nearest_ = sweep.Costs();
        next_ = farthest();
        std::fill(nearest_.begin(), nearest_.end(), Sweep::kUnreached);
    }
    const auto done = [&] {
        complete_ = true;
        nearest_ = {};
        return true;
    };
    if (next_ < 0) return done();
    expansions_ += static_cast<uint64_t>(sweep.Run(next_));
    const std::vector<uint32_t>& costs = sweep.Costs();
    std::vector<uint16_t> table(static_cast<size_t>(total), kFar);
    for (int c = 0; c < total; ++c) {
        const uint32_t v = costs[static_cast<size_t>(c)];
        if (v == Sweep::kUnreached) continue;
        if (v > kMaxCost) return done();  // too dear to keep in the tables: no more landmarks
        table[static_cast<size_t>(c)] = static_cast<uint16_t>(v);
        nearest_[static_cast<size_t>(c)] = std::min(nearest_[static_cast<size_t>(c)], v);
    }
    cells_.push_back(next_);
    costs_.push_back(std::move(table));
    next_ = Count() < kCount ? farthest() : -1;
    if (next_ < 0 || nearest_[static_cast<size_t>(next_)] == 0) return done();  // every cell is one
    return true;
}

}  // namespace ls
