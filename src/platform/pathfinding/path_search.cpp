#include "platform/pathfinding/path_search.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdlib>
#include <type_traits>

namespace ls {
namespace {

using grid::Finite;
using grid::kDiagonal;
using grid::kStraight;

// Walks the cells a straight line between two cell centres passes through. Where the line crosses
// a cell corner exactly, both side cells must pass, as a diagonal step would require.
template <typename Pred>
bool LineClear(GridCoord a, GridCoord b, Pred ok) {
    int dx = std::abs(b.x - a.x), dy = std::abs(b.y - a.y);
    const int sx = b.x > a.x ? 1 : -1, sy = b.y > a.y ? 1 : -1;
    int x = a.x, y = a.y;
    int error = dx - dy;
    dx *= 2;
    dy *= 2;
    for (int n = 1 + std::abs(b.x - a.x) + std::abs(b.y - a.y); n > 0; --n) {
        if (!ok(GridCoord{x, y})) return false;
        if (error > 0) {
            x += sx;
            error -= dy;
        } else if (error < 0) {
            y += sy;
            error += dx;
        } else {
            if (x == b.x && y == b.y) break;
            if (!ok(GridCoord{x + sx, y}) || !ok(GridCoord{x, y + sy})) return false;
            x += sx;
            y += sy;
            error += dx - dy;
            --n;
        }
    }
    return true;
}

}  // namespace

std::vector<GridCoord> SimplifyRoute(const GridGraph& graph, const std::vector<GridCoord>& cells,
                                     PathSimplify mode) {
    if (mode == PathSimplify::None || cells.size() <= 2) return cells;
    std::vector<GridCoord> out;
    out.push_back(cells.front());
    if (mode == PathSimplify::Collinear) {
        for (size_t i = 1; i + 1 < cells.size(); ++i) {
            GridCoord d0{cells[i].x - cells[i - 1].x, cells[i].y - cells[i - 1].y};
            GridCoord d1{cells[i + 1].x - cells[i].x, cells[i + 1].y - cells[i].y};
            if (!(d0 == d1)) out.push_back(cells[i]);
        }
    } else {
        // A leg may not cross cells costlier than either of its ends: it would cut through the air
        // that the weights keep the path out of.
        size_t anchor = 0;
        for (size_t j = 2; j < cells.size(); ++j) {
            const int limit = std::min(graph.Weight(cells[anchor]), graph.Weight(cells[j]));
            bool clear = LineClear(cells[anchor], cells[j], [&](GridCoord c) {
                int w = graph.Weight(c);
                return w != 0 && w <= limit;
            });
            if (!clear) {
                anchor = j - 1;
                out.push_back(cells[anchor]);
            }
        }
    }
    out.push_back(cells.back());
    return out;
}

void PathSearch::Begin(const GridGraph& graph, Vec2 from, Vec2 to, const SearchOptions& options) {
    graph_ = &graph;
    options_ = options;
    to_ = to;
    expansions_ = 0;
    heapSize_ = 0;
    result_ = {};
    status_ = Status::Running;
    replay_ = nullptr;
    start_ = goal_ = -1;
    if (graph.CellCount() == 0 || !Finite(from) || !Finite(to)) return Finish(false);
    auto start = graph.NearestWalkable(from, options.maxSnapDistance);
    auto goal = graph.NearestWalkable(to, options.maxSnapDistance);
    if (!start || !goal) return Finish(false);
    start_ = graph.Index(*start);
    goal_ = graph.Index(*goal);
    goalCell_ = *goal;
    const size_t count = static_cast<size_t>(graph.CellCount());
    if (memoryOn_) {
        ForgetIfStale();
        auto it = memory_.find({start_, goal_});
        if (it != memory_.end() && cells_.size() == count) {
            replay_ = &it->second;
            ++remembered_;
            return;
        }
    }
    if (cells_.size() != count) {
        cells_.assign(count, Cell{});
        heapPos_.assign(count, 0);
        parent_.assign(count, kNoParent);
        generation_ = 0;
    }
    if (++generation_ == 0) {
        // Wrapped after four billion searches: clear once and carry on.
        for (Cell& c : cells_) c.stamp = 0;
        generation_ = 1;
    }
    // A one-word heap entry holds f, h and the cell when the largest f can take fits: every g is the
    // cost of a path without loops, so at most (cells - 1) steps of 14 times the largest weight.
    const uint64_t hMax = 20 * static_cast<uint64_t>(std::max(graph.Width(), graph.Height()));
    const uint64_t fMax = (count - 1) * kDiagonal * GridGraph::kMaxWeight + hMax;
    cellBits_ = std::bit_width(count - 1);
    hBits_ = std::bit_width(hMax);
    packedHeap_ = cellBits_ + hBits_ + std::bit_width(fMax) <= 64;
    if (packedHeap_ && packed_.size() < count) packed_.resize(count);
    if (!packedHeap_ && wide_.size() < count) wide_.resize(count);
    // The start cell, open with g = 0.
    cells_[start_] = {generation_, 0};
    parent_[start_] = kNoParent;
    const uint32_t dx = static_cast<uint32_t>(std::abs(start->x - goalCell_.x));
    const uint32_t dy = static_cast<uint32_t>(std::abs(start->y - goalCell_.y));
    const uint32_t h = graph.Settings().connectivity == Connectivity::Four
                           ? kStraight * (dx + dy)
                           : kStraight * std::max(dx, dy) + (kDiagonal - kStraight) * std::min(dx, dy);
    if (packedHeap_)
        packed_[0] = ((static_cast<uint64_t>(h) << hBits_ | h) << cellBits_) | static_cast<uint64_t>(start_);
    else
        wide_[0] = {(static_cast<uint64_t>(h) << 32) | h, start_};
    heapPos_[start_] = 0;
    heapSize_ = 1;
}

void PathSearch::ForgetIfStale() {
    if (memoryGraph_ == graph_ && memoryRevision_ == graph_->Revision() &&
        memorySimplify_ == options_.simplify && memoryMaxExpansions_ == options_.maxExpansions &&
        memory_.size() < kMemoryEntries)
        return;
    memory_.clear();
    memoryGraph_ = graph_;
    memoryRevision_ = graph_->Revision();
    memorySimplify_ = options_.simplify;
    memoryMaxExpansions_ = options_.maxExpansions;
}

// Plays a remembered search back slice by slice, as Step below would run it: expansions are spent
// while the budget lasts; a search that ends at the top of the loop needs budget left over for
// that last look, one that runs out of open nodes ends with its last expansion.
PathSearch::Status PathSearch::Replay(int maxExpansions) {
    const Memo& r = *replay_;
    const int left = r.expansions - expansions_;
    const int spend = std::max(0, std::min(left, maxExpansions));
    expansions_ += spend;
    maxExpansions -= spend;
    if (spend < left) return status_;  // the budget ran out first
    if (r.endsAtLoopTop && maxExpansions <= 0) return status_;
    replay_ = nullptr;
    result_ = {};
    if (!r.found) {
        result_.error = true;
        status_ = Status::Failed;
        return status_;
    }
    result_.vectorPath = r.centres;
    if (!(result_.vectorPath.back() == to_)) result_.vectorPath.push_back(to_);
    status_ = Status::Found;
    return status_;
}

PathSearch::Status PathSearch::Step(int maxExpansions) {
    if (status_ != Status::Running) return status_;
    if (cells_.size() != static_cast<size_t>(graph_->CellCount())) {
        Finish(false);  // the grid was replaced under the search
        return status_;
    }
    if (replay_) return Replay(maxExpansions);
    const bool diagonal = graph_->Settings().connectivity == Connectivity::Eight;
    if (packedHeap_) return diagonal ? Expand<true, true>(maxExpansions) : Expand<true, false>(maxExpansions);
    return diagonal ? Expand<false, true>(maxExpansions) : Expand<false, false>(maxExpansions);
}

// The search loop. The heap keeps equal keys in the order this code alone gives them (a key never
// passes an equal one), so the cells come out in the same order whatever the entry's form.
template <bool kPacked, bool kDiagonalSteps>
PathSearch::Status PathSearch::Expand(int maxExpansions) {
    using Entry = std::conditional_t<kPacked, uint64_t, Wide>;
    Entry* const heap = [this] {
        if constexpr (kPacked)
            return packed_.data();
        else
            return wide_.data();
    }();
    const int cb = cellBits_, hb = hBits_;
    const uint64_t cellMask = (uint64_t(1) << cb) - 1;
    const auto rank = [&](const Entry& e) -> uint64_t {
        if constexpr (kPacked)
            return e >> cb;
        else
            return e.key;
    };
    const auto cellOf = [&](const Entry& e) -> int32_t {
        if constexpr (kPacked)
            return static_cast<int32_t>(e & cellMask);
        else
            return e.cell;
    };
    const auto make = [&](uint32_t f, uint32_t h, int32_t cell) -> Entry {
        if constexpr (kPacked)
            return ((static_cast<uint64_t>(f) << hb | h) << cb) | static_cast<uint64_t>(cell);
        else
            return {(static_cast<uint64_t>(f) << 32) | h, cell};
    };
    const GridGraph& g = *graph_;
    const int width = g.Width(), height = g.Height();
    const uint8_t* const weights = g.WeightData();
    Cell* const cells = cells_.data();
    int32_t* const heapPos = heapPos_.data();
    int32_t* const parent = parent_.data();
    const uint32_t gen = generation_;
    const int gx = goalCell_.x, gy = goalCell_.y;
    int32_t size = heapSize_;
    int expansions = expansions_;
    // Row of a cell index by a multiply and a shift: exact for every index below 2^21, since the
    // rounding error of the multiplier stays under 1 / width.
    const int rowShift = 21 + std::bit_width(static_cast<uint32_t>(width));
    const uint64_t rowMultiplier = ((uint64_t(1) << rowShift) + width - 1) / width;

    const auto siftUp = [&](int32_t pos, const Entry item) {
        const uint64_t r = rank(item);
        while (pos > 0) {
            const int32_t up = (pos - 1) / 2;
            const Entry above = heap[up];
            if (rank(above) <= r) break;
            heap[pos] = above;
            heapPos[cellOf(above)] = pos;
            pos = up;
        }
        heap[pos] = item;
        heapPos[cellOf(item)] = pos;
    };
    // A way to `cell` at cost gc from `from`: opens it, or moves it up when it was open already.
    const auto open = [&](int32_t cell, int x, int y, uint32_t gc, int32_t from, bool seen) {
        const uint32_t dx = static_cast<uint32_t>(std::abs(x - gx));
        const uint32_t dy = static_cast<uint32_t>(std::abs(y - gy));
        uint32_t h;
        if constexpr (kDiagonalSteps)
            h = kStraight * std::max(dx, dy) + (kDiagonal - kStraight) * std::min(dx, dy);
        else
            h = kStraight * (dx + dy);
        cells[cell] = {gen, gc};
        parent[cell] = from;
        siftUp(seen ? heapPos[cell] : size++, make(gc + h, h, cell));
    };
    const auto popMin = [&]() -> int32_t {
        const int32_t top = cellOf(heap[0]);
        const Entry last = heap[--size];
        if (size > 0) {
            const uint64_t lastRank = rank(last);
            int32_t pos = 0;
            for (;;) {
                int32_t child = 2 * pos + 1;
                if (child >= size) break;
                // Picking the smaller child without a branch: the comparison is a coin toss.
                if (child + 1 < size) child += rank(heap[child + 1]) < rank(heap[child]) ? 1 : 0;
                const Entry below = heap[child];
                if (rank(below) >= lastRank) break;
                heap[pos] = below;
                heapPos[cellOf(below)] = pos;
                pos = child;
            }
            heap[pos] = last;
            heapPos[cellOf(last)] = pos;
        }
        return top;
    };

    while (maxExpansions > 0 && size > 0) {
        if (cellOf(heap[0]) == goal_) {
            heapSize_ = size;
            expansions_ = expansions;
            Finish(true, true);
            return status_;
        }
        if (options_.maxExpansions > 0 && expansions >= options_.maxExpansions) {
            heapSize_ = size;
            expansions_ = expansions;
            Finish(false, true);
            return status_;
        }
        const int32_t node = popMin();
        const uint32_t gNode = cells[node].g;
        cells[node].g = 0;  // expanded: no way to it is cheaper from now on
        ++expansions;
        --maxExpansions;
        const int y = static_cast<int>((static_cast<uint64_t>(node) * rowMultiplier) >> rowShift);
        const int x = node - y * width;
        // Away from the border the neighbours can be read without bounds checks.
        const bool interior = x > 0 && y > 0 && x < width - 1 && y < height - 1;
        const auto weightAt = [&](int dx, int dy) -> uint32_t {
            return interior ? weights[node + dy * width + dx]
                            : static_cast<uint32_t>(g.Weight({x + dx, y + dy}));
        };
        const auto relax = [&](int dx, int dy, uint32_t stepCost) {
            const int32_t next = node + dy * width + dx;
            const Cell c = cells[next];
            const uint32_t gc = gNode + stepCost;
            if (c.stamp != gen)
                open(next, x + dx, y + dy, gc, node, false);
            else if (gc < c.g)
                open(next, x + dx, y + dy, gc, node, true);
        };
        const uint32_t e = weightAt(1, 0), w = weightAt(-1, 0), n = weightAt(0, 1), s = weightAt(0, -1);
        if (e) relax(1, 0, kStraight * e);
        if (w) relax(-1, 0, kStraight * w);
        if (n) relax(0, 1, kStraight * n);
        if (s) relax(0, -1, kStraight * s);
        if constexpr (kDiagonalSteps) {
            // No corner cutting: a diagonal step needs both orthogonal cells free.
            if (e && n) {
                if (uint32_t d = weightAt(1, 1)) relax(1, 1, kDiagonal * d);
            }
            if (w && n) {
                if (uint32_t d = weightAt(-1, 1)) relax(-1, 1, kDiagonal * d);
            }
            if (e && s) {
                if (uint32_t d = weightAt(1, -1)) relax(1, -1, kDiagonal * d);
            }
            if (w && s) {
                if (uint32_t d = weightAt(-1, -1)) relax(-1, -1, kDiagonal * d);
            }
        }
    }
    heapSize_ = size;
    expansions_ = expansions;
    if (size == 0) Finish(false);
    return status_;
}

void PathSearch::Finish(bool found, bool atLoopTop) {
    heapSize_ = 0;
    result_ = {};
    // Only searches that ran on a grid (a start and a goal cell) are worth remembering.
    const bool remember = memoryOn_ && start_ >= 0 && graph_ && memoryGraph_ == graph_ &&
                          memoryRevision_ == graph_->Revision() &&
                          cells_.size() == static_cast<size_t>(graph_->CellCount());
    Memo* r = nullptr;
    if (remember) {
        r = &memory_[{start_, goal_}];
        *r = {{}, expansions_, found, atLoopTop};
    }
    if (!found) {
        result_.error = true;
        status_ = Status::Failed;
        return;
    }
    route_.clear();
    for (int i = goal_; i != kNoParent; i = parent_[i]) route_.push_back(graph_->CoordOf(i));
    std::reverse(route_.begin(), route_.end());
    RouteCentres(*graph_, route_, options_.simplify, result_.vectorPath);
    if (r) r->centres = result_.vectorPath;
    if (!(result_.vectorPath.back() == to_)) result_.vectorPath.push_back(to_);
    status_ = Status::Found;
}

void RouteCentres(const GridGraph& graph, const std::vector<GridCoord>& route, PathSimplify mode,
                  std::vector<Vec2>& out) {
    const std::vector<GridCoord> simplified =
        mode == PathSimplify::None ? std::vector<GridCoord>{} : SimplifyRoute(graph, route, mode);
    const std::vector<GridCoord>& cells = mode == PathSimplify::None ? route : simplified;
    out.clear();
    out.reserve(cells.size() + 1);
    for (GridCoord c : cells) out.push_back(graph.CellCenter(c));
}

Path PathSearch::TakeResult() {
    Path p = std::move(result_);
    result_ = {};
    status_ = Status::Idle;
    return p;
}

Path FindPath(const GridGraph& graph, Vec2 from, Vec2 to, const SearchOptions& options) {
    PathSearch search;
    search.Begin(graph, from, to, options);
    while (search.Step(1 << 30) == PathSearch::Status::Running) {
    }
    return search.TakeResult();
}

uint64_t PathCost(const GridGraph& graph, const std::vector<GridCoord>& cells) {
    uint64_t cost = 0;
    for (size_t i = 1; i < cells.size(); ++i) {
        bool diag = cells[i].x != cells[i - 1].x && cells[i].y != cells[i - 1].y;
        cost += (diag ? kDiagonal : kStraight) * static_cast<uint64_t>(graph.Weight(cells[i]));
    }
    return cost;
}

}  // namespace ls
