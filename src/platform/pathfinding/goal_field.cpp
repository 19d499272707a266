#include "platform/pathfinding/goal_field.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>

namespace ls {
namespace {

using grid::Finite;
using grid::kDiagonal;
using grid::kStraight;

}  // namespace

void GoalField::Begin(const GridGraph& graph, Vec2 from, Vec2 to, const SearchOptions& options) {
    options_ = options;
    to_ = to;
    expansions_ = 0;
    result_ = {};
    status_ = Status::Running;
    start_ = -1;
    if (graph.CellCount() == 0 || !Finite(from) || !Finite(to)) return Finish(false);
    auto start = graph.NearestWalkable(from, options.maxSnapDistance);
    auto goal = graph.NearestWalkable(to, options.maxSnapDistance);
    if (!start || !goal) return Finish(false);
    const size_t count = static_cast<size_t>(graph.CellCount());
    if (graph_ != &graph || revision_ != graph.Revision() || !landmarks_.Matches(graph)) {
        graph_ = &graph;
        revision_ = graph.Revision();
        width_ = graph.Width();
        diagonal_ = graph.Settings().connectivity == Connectivity::Eight;
        // Row of a cell index by a multiply and a shift: exact for every index below 2^21, since the
        // rounding error of the multiplier stays under 1 / width.
        rowShift_ = 21 + std::bit_width(static_cast<uint32_t>(width_));
        rowMultiplier_ = ((uint64_t(1) << rowShift_) + width_ - 1) / width_;
        trees_.clear();
        tree_ = nullptr;
        landmarks_.Reset(graph);
    }
    start_ = graph.Index(*start);
    const int goalIndex = graph.Index(*goal);
    // Cells of two regions never reach each other: no need to search every cell of the one.
    if (landmarks_.Region(start_) != landmarks_.Region(goalIndex)) return Finish(false);
    Tree* tree = nullptr;
    for (Tree& t : trees_)
        if (t.goal == goalIndex) tree = &t;
    if (!tree) {
        if (trees_.size() < kGoals) {
            trees_.emplace_back();
            trees_.back().cells.assign(count, Cell{});
            tree = &trees_.back();
        } else {
            tree = &*std::min_element(trees_.begin(), trees_.end(),
                                      [](const Tree& a, const Tree& b) { return a.lastUse < b.lastUse; });
        }
        Restart(*tree, goalIndex);
    }
    tree->lastUse = ++uses_;
    tree_ = tree;
}

void GoalField::Restart(Tree& t, int goal) {
    if (++t.generation == 0) {
        // Wrapped after four billion goals: clear once and carry on.
        for (Cell& c : t.cells) c.stamp = 0;
        t.generation = 1;
    }
    t.goal = goal;
    t.aim = -1;
    t.pushes = 0;
    t.heap.clear();
    t.cells[static_cast<size_t>(goal)] = {t.generation, 0, -1, 0};
    t.heap.push_back({0, 0, goal});
    t.byLandmarks = landmarks_.Region(goal) == landmarks_.LandmarkRegion();
    ++refreshes_;
}

// The open cells are ordered by the cost of the best way through them between the start and the
// goal (cost so far plus the estimate of the rest), then by the estimate. Aiming at another start
// only changes the estimates: the settled cells keep their least costs, so the keys of the open ones
// are worked out again and the heap rebuilt.
void GoalField::AimAt(Tree& t, int start) {
    t.aim = start;
    t.aimY = start / width_;
    t.aimX = start - t.aimY * width_;
    t.terms = 0;
    if (t.byLandmarks) {
        // The way from the start to a cell n costs at least d(L, n) - d(L, S) for every landmark L;
        // the landmarks that bound the way to the goal best are kept.
        const int count = landmarks_.Count();
        Term all[GridLandmarks::kCount];
        bool taken[GridLandmarks::kCount] = {};
        for (int i = 0; i < count; ++i) all[i] = {landmarks_.Costs(i), landmarks_.Costs(i)[start]};
        const auto value = [&](int i) {
            return static_cast<int32_t>(all[i].costs[t.goal]) - all[i].constant;
        };
        for (; t.terms < std::min(kTerms, count); ++t.terms) {
            int pick = -1;
            for (int i = 0; i < count; ++i)
                if (!taken[i] && (pick < 0 || value(i) > value(pick))) pick = i;
            taken[pick] = true;
            t.term[t.terms] = all[pick];
        }
    }
    for (Entry& e : t.heap) {
        const uint32_t h = Estimate(t, e.cell);
        e.key = (static_cast<uint64_t>(t.cells[static_cast<size_t>(e.cell)].cost + h) << 32) | h;
    }
    const int32_t n = static_cast<int32_t>(t.heap.size());
    for (int32_t i = 0; i < n; ++i)
        t.cells[static_cast<size_t>(t.heap[static_cast<size_t>(i)].cell)].heapPos = i;
    for (int32_t i = n / 2 - 1; i >= 0; --i) SiftDown(t, i, t.heap[static_cast<size_t>(i)]);
}

void GoalField::SiftUp(Tree& t, int32_t pos, Entry e) {
    Entry* const heap = t.heap.data();
    Cell* const cells = t.cells.data();
    while (pos > 0) {
        const int32_t up = (pos - 1) / 2;
        const Entry above = heap[up];
        if (!Before(e, above)) break;
        heap[pos] = above;
        cells[above.cell].heapPos = pos;
        pos = up;
    }
    heap[pos] = e;
    cells[e.cell].heapPos = pos;
}

void GoalField::SiftDown(Tree& t, int32_t pos, Entry e) {
    Entry* const heap = t.heap.data();
    Cell* const cells = t.cells.data();
    const int32_t size = static_cast<int32_t>(t.heap.size());
    for (;;) {
        int32_t child = 2 * pos + 1;
        if (child >= size) break;
        if (child + 1 < size) child += Before(heap[child + 1], heap[child]) ? 1 : 0;
        const Entry below = heap[child];
        if (!Before(below, e)) break;
        heap[pos] = below;
        cells[below.cell].heapPos = pos;
        pos = child;
    }
    heap[pos] = e;
    cells[e.cell].heapPos = pos;
}

GoalField::Status GoalField::Step(int maxExpansions) {
    if (status_ != Status::Running) return status_;
    if (!graph_ || !tree_ || revision_ != graph_->Revision() ||
        tree_->cells.size() != static_cast<size_t>(graph_->CellCount())) {
        Finish(false);  // the grid was changed or replaced under the request
        return status_;
    }
    Tree& t = *tree_;
    {
        const Cell& s = t.cells[static_cast<size_t>(start_)];
        if (s.stamp == t.generation && s.heapPos < 0) {
            Finish(true);
            return status_;
        }
    }
    if (t.aim != start_) AimAt(t, start_);
    const GridGraph& g = *graph_;
    const int width = g.Width(), height = g.Height();
    const uint8_t* const weights = g.WeightData();
    const uint32_t gen = t.generation;
    Cell* const cells = t.cells.data();
    std::vector<Entry>& heap = t.heap;
    while (maxExpansions > 0 && !heap.empty()) {
        if (options_.maxExpansions > 0 && expansions_ >= options_.maxExpansions) {
            Finish(false);
            return status_;
        }
        const int32_t node = heap.front().cell;
        const Entry last = heap.back();
        heap.pop_back();
        if (!heap.empty()) SiftDown(t, 0, last);
        cells[node].heapPos = -1;
        ++expansions_;
        ++totalExpansions_;
        --maxExpansions;
        const uint32_t base = cells[node].cost;
        const int y = static_cast<int>((static_cast<uint64_t>(node) * rowMultiplier_) >> rowShift_);
        const int x = node - y * width;
        // Backwards: a step from a neighbour into this cell costs 10 or 14 times this cell's weight.
        const uint32_t own = weights[node];
        const bool interior = x > 0 && y > 0 && x < width - 1 && y < height - 1;
        const auto weightAt = [&](int dx, int dy) -> uint32_t {
            return interior ? weights[node + dy * width + dx]
                            : static_cast<uint32_t>(g.Weight({x + dx, y + dy}));
        };
        const auto relax = [&](int dx, int dy, uint32_t step) {
            const int32_t from = node + dy * width + dx;
            Cell& c = cells[from];
            const uint32_t cost = base + step * own;
            if (c.stamp != gen) {
                c = {gen, cost, node, static_cast<int32_t>(heap.size())};
                heap.push_back({});
            } else if (c.heapPos < 0 || cost >= c.cost) {
                return;
            } else {
                c.cost = cost;
                c.next = node;
            }
            const uint32_t h = Estimate(t, from);
            SiftUp(t, c.heapPos, {(static_cast<uint64_t>(cost + h) << 32) | h, ++t.pushes, from});
        };
        const uint32_t e = weightAt(1, 0), w = weightAt(-1, 0), n = weightAt(0, 1), s = weightAt(0, -1);
        if (e) relax(1, 0, kStraight);
        if (w) relax(-1, 0, kStraight);
        if (n) relax(0, 1, kStraight);
        if (s) relax(0, -1, kStraight);
        if (diagonal_) {
            // No corner cutting: a diagonal step needs both orthogonal cells free.
            if (e && n && weightAt(1, 1)) relax(1, 1, kDiagonal);
            if (w && n && weightAt(-1, 1)) relax(-1, 1, kDiagonal);
            if (e && s && weightAt(1, -1)) relax(1, -1, kDiagonal);
            if (w && s && weightAt(-1, -1)) relax(-1, -1, kDiagonal);
        }
        if (node == start_) {
            Finish(true);
            return status_;
        }
    }
    if (heap.empty()) Finish(false);
    return status_;
}

void GoalField::Finish(bool found) {
    result_ = {};
    if (!found) {
        result_.error = true;
        status_ = Status::Failed;
        return;
    }
    route_.clear();
    for (int32_t i = start_; i >= 0; i = tree_->cells[static_cast<size_t>(i)].next)
        route_.push_back(graph_->CoordOf(i));
    RouteCentres(*graph_, route_, options_.simplify, result_.vectorPath);
    if (!(result_.vectorPath.back() == to_)) result_.vectorPath.push_back(to_);
    status_ = Status::Found;
}

Path GoalField::TakeResult() {
    Path p = std::move(result_);
    result_ = {};
    status_ = Status::Idle;
    return p;
}

}  // namespace ls
