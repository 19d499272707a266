#include "platform/pathfinding/path_search.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace ls {
namespace {

constexpr uint32_t kStraight = 10;
constexpr uint32_t kDiagonal = 14;

bool Finite(Vec2 v) {
    return std::isfinite(v.x) && std::isfinite(v.y);
}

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

std::vector<GridCoord> Simplify(const GridGraph& graph, const std::vector<GridCoord>& cells,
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

}  // namespace

void PathSearch::Begin(const GridGraph& graph, Vec2 from, Vec2 to, const SearchOptions& options) {
    graph_ = &graph;
    options_ = options;
    to_ = to;
    expansions_ = 0;
    heap_.clear();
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
    if (memoryOn_) {
        ForgetIfStale();
        auto it = memory_.find({start_, goal_});
        if (it != memory_.end() && nodes_.size() == static_cast<size_t>(graph.CellCount())) {
            replay_ = &it->second;
            ++remembered_;
            return;
        }
    }
    if (nodes_.size() != static_cast<size_t>(graph.CellCount())) {
        nodes_.assign(graph.CellCount(), Node{});
        generation_ = 0;
    }
    if (++generation_ == 0) {
        // Wrapped after four billion searches: clear once and carry on.
        for (Node& n : nodes_) n.generation = 0;
        generation_ = 1;
    }
    Open(start_, *start, 0, -1);
}

uint32_t PathSearch::Heuristic(GridCoord c) const {
    const uint32_t dx = static_cast<uint32_t>(std::abs(c.x - goalCell_.x));
    const uint32_t dy = static_cast<uint32_t>(std::abs(c.y - goalCell_.y));
    if (graph_->Settings().connectivity == Connectivity::Four) return kStraight * (dx + dy);
    return kStraight * std::max(dx, dy) + (kDiagonal - kStraight) * std::min(dx, dy);
}

void PathSearch::Open(int node, GridCoord c, uint32_t g, int parent) {
    Node& n = nodes_[node];
    const uint32_t h = Heuristic(c);
    const uint64_t key = (static_cast<uint64_t>(g + h) << 32) | h;
    n.g = g;
    n.parent = parent;
    if (n.generation != generation_) {
        n.generation = generation_;
        n.heapPos = static_cast<int32_t>(heap_.size());
        heap_.push_back({key, node});
    } else {
        heap_[n.heapPos].key = key;  // cheaper way to an open node: only ever moves up
    }
    SiftUp(n.heapPos);
}

// Equal keys never pass each other, so the order is fixed by this code alone.
void PathSearch::SiftUp(int32_t pos) {
    const HeapEntry item = heap_[pos];
    while (pos > 0) {
        const int32_t parent = (pos - 1) / 2;
        if (heap_[parent].key <= item.key) break;
        heap_[pos] = heap_[parent];
        nodes_[heap_[pos].node].heapPos = pos;
        pos = parent;
    }
    heap_[pos] = item;
    nodes_[item.node].heapPos = pos;
}

int PathSearch::PopMin() {
    const int top = heap_[0].node;
    const HeapEntry last = heap_.back();
    heap_.pop_back();
    const int32_t size = static_cast<int32_t>(heap_.size());
    if (size > 0) {
        int32_t pos = 0;
        for (;;) {
            int32_t child = 2 * pos + 1;
            if (child >= size) break;
            // Picking the smaller child without a branch: the comparison is a coin toss.
            if (child + 1 < size) child += heap_[child + 1].key < heap_[child].key ? 1 : 0;
            if (heap_[child].key >= last.key) break;
            heap_[pos] = heap_[child];
            nodes_[heap_[pos].node].heapPos = pos;
            pos = child;
        }
        heap_[pos] = last;
        nodes_[last.node].heapPos = pos;
    }
    nodes_[top].heapPos = kClosed;
    return top;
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
    if (nodes_.size() != static_cast<size_t>(graph_->CellCount())) {
        Finish(false);  // the grid was replaced under the search
        return status_;
    }
    if (replay_) return Replay(maxExpansions);
    const GridGraph& g = *graph_;
    const int width = g.Width(), height = g.Height();
    const uint8_t* weights = g.WeightData();
    const bool diagonal = g.Settings().connectivity == Connectivity::Eight;
    while (maxExpansions > 0 && !heap_.empty()) {
        if (heap_[0].node == goal_) {
            Finish(true, true);
            return status_;
        }
        if (options_.maxExpansions > 0 && expansions_ >= options_.maxExpansions) {
            Finish(false, true);
            return status_;
        }
        const int node = PopMin();
        const uint32_t gNode = nodes_[node].g;
        ++expansions_;
        --maxExpansions;
        const GridCoord c = g.CoordOf(node);
        // Away from the border the neighbours can be read without bounds checks.
        const bool interior = c.x > 0 && c.y > 0 && c.x < width - 1 && c.y < height - 1;
        const auto weightAt = [&](int dx, int dy) -> uint32_t {
            return interior ? weights[node + dy * width + dx]
                            : static_cast<uint32_t>(g.Weight({c.x + dx, c.y + dy}));
        };
        const auto relax = [&](int dx, int dy, uint32_t stepCost) {
            const int ni = node + dy * width + dx;
            const Node& m = nodes_[ni];
            const bool seen = m.generation == generation_;
            if (seen && m.heapPos == kClosed) return;
            const uint32_t ng = gNode + stepCost;
            if (!seen || ng < m.g) Open(ni, {c.x + dx, c.y + dy}, ng, node);
        };
        const uint32_t e = weightAt(1, 0), w = weightAt(-1, 0), n = weightAt(0, 1), s = weightAt(0, -1);
        if (e) relax(1, 0, kStraight * e);
        if (w) relax(-1, 0, kStraight * w);
        if (n) relax(0, 1, kStraight * n);
        if (s) relax(0, -1, kStraight * s);
        if (!diagonal) continue;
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
    if (heap_.empty()) Finish(false);
    return status_;
}

void PathSearch::Finish(bool found, bool atLoopTop) {
    heap_.clear();
    result_ = {};
    // Only searches that ran on a grid (a start and a goal cell) are worth remembering.
    const bool remember = memoryOn_ && start_ >= 0 && graph_ && memoryGraph_ == graph_ &&
                          memoryRevision_ == graph_->Revision() &&
                          nodes_.size() == static_cast<size_t>(graph_->CellCount());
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
    std::vector<GridCoord> cells;
    for (int i = goal_; i != -1; i = nodes_[i].parent) cells.push_back(graph_->CoordOf(i));
    std::reverse(cells.begin(), cells.end());
    cells = Simplify(*graph_, cells, options_.simplify);
    result_.vectorPath.reserve(cells.size() + 1);
    for (GridCoord c : cells) result_.vectorPath.push_back(graph_->CellCenter(c));
    if (r) r->centres = result_.vectorPath;
    if (!(result_.vectorPath.back() == to_)) result_.vectorPath.push_back(to_);
    status_ = Status::Found;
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
