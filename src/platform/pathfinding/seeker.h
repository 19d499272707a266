#pragma once
// Path requests of many agents, answered in queue order by one scheduler per scene under a node
// budget per frame, so a wave of zombies asking at once never stalls a frame and a headless run
// gives the same answers on every machine (the budget counts nodes, not milliseconds). The requests
// share one search from their goal (GoalField): a crowd chasing one player costs about what one
// zombie does.
//
//   GridGraph graph(settings);  graph.Build(shapes);
//   PathScheduler scheduler(graph);
//   Seeker seeker(scheduler);                       // one per zombie
//   if (seeker.IsDone()) seeker.StartPath(from, to, [](const Path& p) { ... });
//   scheduler.Tick(PathScheduler::kDefaultNodesPerTick);   // once a frame, by the engine
#include <cstdint>
#include <deque>
#include <functional>
#include <vector>

#include "platform/core/math.h"
#include "platform/pathfinding/goal_field.h"
#include "platform/pathfinding/grid_graph.h"
#include "platform/pathfinding/path_search.h"

namespace ls {

class Seeker;

class PathScheduler {
  public:
    /// Enough for a few dozen house-sized paths per frame.
    static constexpr int kDefaultNodesPerTick = 20000;

    /// `graph` is borrowed and must outlive the scheduler. It may be rebuilt between ticks: a search
    /// under way then starts again on the new grid.
    explicit PathScheduler(const GridGraph& graph, const SearchOptions& options = {});
    /// Pending requests are dropped without calling their callbacks; live seekers are detached.
    /// Must not be called from inside a path callback.
    ~PathScheduler();
    PathScheduler(const PathScheduler&) = delete;
    PathScheduler& operator=(const PathScheduler&) = delete;

    /// Answers queued requests in order, expanding at most maxNodes nodes in all (each request costs
    /// at least one), after adding a landmark to the grid's estimate while some are missing (one
    /// search over the grid, outside the budget, in the first frames after the grid is first asked
    /// about or changes). Callbacks run from here, on the caller's thread; a callback may start, replace
    /// or cancel requests and destroy seekers. Called once a frame by the engine; a nested call from
    /// a callback does nothing.
    void Tick(int maxNodes);

    /// Requests waiting or in progress.
    size_t QueuedCount() const { return queue_.size(); }
    /// The grid searched on.
    const GridGraph& Graph() const { return *graph_; }
    /// The options every search starts with.
    const SearchOptions& Options() const { return options_; }
    /// Applies to searches started from now on.
    void SetOptions(const SearchOptions& options) { options_ = options; }
    /// The shared search (for profiling and tests).
    const GoalField& Field() const { return search_; }
    /// Node expansions done by all ticks so far (for profiling and tests).
    uint64_t TotalExpansions() const { return totalExpansions_; }
    /// Called with each request's end points as its search begins (benchmarks record a level's
    /// requests with it); empty = none.
    void SetBeginHook(std::function<void(Vec2 from, Vec2 to)> hook) { beginHook_ = std::move(hook); }

  private:
    friend class Seeker;
    struct Request {
        uint64_t id;
        Seeker* seeker;
        Vec2 from, to;
        std::function<void(const Path&)> onComplete;
    };

    uint64_t Enqueue(Seeker* seeker, Vec2 from, Vec2 to, std::function<void(const Path&)> onComplete);
    void Cancel(uint64_t id);
    void Register(Seeker* seeker);
    void Unregister(Seeker* seeker);

    const GridGraph* graph_;
    SearchOptions options_;
    std::deque<Request> queue_;
    std::vector<Seeker*> seekers_;
    GoalField search_;
    bool searching_ = false;       // search_ works on queue_.front()
    uint64_t searchRevision_ = 0;  // graph revision the search started on
    uint64_t nextId_ = 1;
    uint64_t totalExpansions_ = 0;
    bool ticking_ = false;
    std::function<void(Vec2, Vec2)> beginHook_;
};

/// One agent's access to the scheduler: at most one request at a time. Not copyable or movable
/// (the scheduler refers to it); hold it by value in its owner or in a unique_ptr.
class Seeker {
  public:
    /// `scheduler` is borrowed; if it is destroyed first the seeker is detached and further
    /// requests are dropped with a warning.
    explicit Seeker(PathScheduler& scheduler);
    /// Cancels a pending request: its callback is never called.
    ~Seeker();
    Seeker(const Seeker&) = delete;
    Seeker& operator=(const Seeker&) = delete;

    /// True when no request is waiting or in progress (also before the first one).
    bool IsDone() const { return pendingId_ == 0; }
    /// Asks for a path between two world points. A request still pending is replaced: its callback
    /// is not called and the new one queues behind the requests already waiting. `onComplete` is
    /// called once from PathScheduler::Tick, with error set when there is no way.
    void StartPath(Vec2 from, Vec2 to, std::function<void(const Path&)> onComplete);
    /// Drops the pending request, if any, without calling its callback.
    void Cancel();

  private:
    friend class PathScheduler;
    PathScheduler* scheduler_;
    uint64_t pendingId_ = 0;
};

}  // namespace ls
