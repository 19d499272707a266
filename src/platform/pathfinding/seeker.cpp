/*
 * Answers agents' path requests one at a time from a shared queue, spreading the search work over
 * ticks. A seeker enqueues a request and keeps its id; each tick starts or resumes the search for
 * the front request and, once it ends, removes the request, clears the seeker's id and runs the
 * callback. Scheduler and seekers point at each other, so whichever is destroyed first has to
 * unhook itself from the other.
 */
#include "platform/pathfinding/seeker.h"

#include <algorithm>
#include <cassert>

#include "platform/core/log.h"

namespace ls {

PathScheduler::PathScheduler(const GridGraph& graph, const SearchOptions& options)
    : graph_(&graph), options_(options) {}

PathScheduler::~PathScheduler() {
    assert(!ticking_ && "a path scheduler must not be destroyed from its own callback");
    for (Seeker* s : seekers_) {
        // With a null scheduler the seeker's destructor and later calls return early instead of
        // reaching into this object.
        s->scheduler_ = nullptr;
        s->pendingId_ = 0;
    }
}

void PathScheduler::Tick(int maxNodes) {
    if (ticking_ || maxNodes <= 0) return;
    ticking_ = true;
    // Clears the flag on every way out, including a callback that throws.
    struct Guard {
        bool& flag;
        ~Guard() { flag = false; }
    } guard{ticking_};

    search_.Prepare();
    int budget = maxNodes;
    while (!queue_.empty() && budget > 0) {
        // The graph changed under a half-done search. Its request is still at the front, so it
        // begins again below, and the begin hook runs again too.
        if (searching_ && searchRevision_ != graph_->Revision()) searching_ = false;
        if (!searching_) {
            const Request& r = queue_.front();
            if (beginHook_) beginHook_(r.from, r.to);
            search_.Begin(*graph_, r.from, r.to, options_);
            searching_ = true;
            searchRevision_ = graph_->Revision();
            --budget;  // so that even trivial requests use up the budget and a tick always ends
        }
        const int before = search_.Expansions();
        const GoalField::Status status = search_.Step(budget);
        const int spent = search_.Expansions() - before;
        // With maxNodes 100, a request that expands 30 nodes costs 31 and leaves 69 for the next.
        budget -= spent;
        totalExpansions_ += static_cast<uint64_t>(spent);
        if (status == PathSearch::Status::Running) break;  // budget spent; carry on next tick

        // Moved off the queue first, because the callback may enqueue or cancel and so change the
        // queue under a reference.
        Request done = std::move(queue_.front());
        queue_.pop_front();
        searching_ = false;
        const Path path = search_.TakeResult();
        done.seeker->pendingId_ = 0;  // done before the callback, which may ask again
        if (done.onComplete) done.onComplete(path);
    }
}

uint64_t PathScheduler::Enqueue(Seeker* seeker, Vec2 from, Vec2 to,
                                std::function<void(const Path&)> onComplete) {
    const uint64_t id = nextId_++;
    queue_.push_back({id, seeker, from, to, std::move(onComplete)});
    return id;
}

void PathScheduler::Cancel(uint64_t id) {
    auto it = std::find_if(queue_.begin(), queue_.end(), [id](const Request& r) { return r.id == id; });
    if (it == queue_.end()) return;
    // The running search belongs to the front request; cancelling one further back leaves it
    // undisturbed.
    if (it == queue_.begin() && searching_) {
        searching_ = false;
        search_.Reset();
    }
    queue_.erase(it);
}

void PathScheduler::Register(Seeker* seeker) {
    seekers_.push_back(seeker);
}

void PathScheduler::Unregister(Seeker* seeker) {
    // The last entry fills the gap, so the list does not keep its order.
    auto it = std::find(seekers_.begin(), seekers_.end(), seeker);
    if (it == seekers_.end()) return;
    *it = seekers_.back();
    seekers_.pop_back();
}

Seeker::Seeker(PathScheduler& scheduler) : scheduler_(&scheduler) {
    scheduler_->Register(this);
}

Seeker::~Seeker() {
    if (!scheduler_) return;
    Cancel();
    scheduler_->Unregister(this);
}

void Seeker::StartPath(Vec2 from, Vec2 to, std::function<void(const Path&)> onComplete) {
    if (!scheduler_) {
        LogWarningOnce("PATH", "path request dropped: the scene's path scheduler is gone");
        return;
    }
    Cancel();
    pendingId_ = scheduler_->Enqueue(this, from, to, std::move(onComplete));
}

void Seeker::Cancel() {
    if (!scheduler_ || pendingId_ == 0) return;
    scheduler_->Cancel(pendingId_);
    pendingId_ = 0;
}

}  // namespace ls
