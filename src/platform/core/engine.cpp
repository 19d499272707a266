// The engine itself and its frame loop: the order of one frame's phases.
#include "platform/core/engine.h"

#include <algorithm>

#include "platform/core/engine_records.h"
#include "platform/core/routine_record.h"

namespace ls {

Engine& Engine::Get() {
    static Engine engine;
    return engine;
}

Engine::Engine() = default;
Engine::~Engine() = default;

void Engine::Reset() {
    UnloadAll();
    pendingLoad_.reset();
    delayedDestroy_.clear();
    active_ = {};
    sceneSettings_ = nlohmann::json::object();
    fixedAccumulator_ = 0;
    Time::time_ = Time::unscaledTime_ = Time::fixedTime_ = 0;
    Time::delta_ = Time::unscaledDelta_ = 0;
    Time::timeScale_ = 1;
    Time::frame_ = Time::fixedSteps_ = 0;
    Time::inFixed_ = false;
}

// --- frame loop ----------------------------------------------------------------------------------

void Engine::AddSystem(EngineSystem* s) {
    if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}
void Engine::RemoveSystem(EngineSystem* s) {
    systems_.erase(std::remove(systems_.begin(), systems_.end(), s), systems_.end());
}

void Engine::RunStarts() {
    // A component starts once enabled; after a pass every one left is waiting for its enable,
    // so without a new enable there is nothing to do. Components attached by a Start wait for
    // the next pass, as they come after the count.
    if (enables_ == enablesAtStarts_) return;
    enablesAtStarts_ = enables_;
    size_t n = unstarted_.size();
    bool anyStarted = false;
    for (size_t i = 0; i < n; ++i) {
        Component* c = unstarted_[i];
        if (c && !c->started_ && c->enabledCalled_ && !c->destroying_) {
            c->started_ = true;
            anyStarted = true;
            c->Start();
        }
    }
    if (anyStarted) std::erase_if(unstarted_, [](Component* c) { return c && c->started_; });
}

template <class F>
void Engine::ForEachLive(const std::vector<Component*>& list, F f) {
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        if (c && c->started_ && c->enabledCalled_ && !c->destroying_) f(c);
    }
}

void Engine::Frame(float unscaledDelta) {
    inFrame_ = true;
    ++Time::frame_;
    Time::unscaledDelta_ = unscaledDelta;
    Time::unscaledTime_ += unscaledDelta;
    Time::delta_ = unscaledDelta * Time::timeScale_;
    Time::time_ += Time::delta_;

    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameBegin();
    RunStarts();

    fixedAccumulator_ += Time::delta_;
    int steps = 0;
    while (fixedAccumulator_ >= Time::fixedDeltaTime() - 1e-7 && steps < kMaxStepsPerFrame) {
        fixedAccumulator_ -= Time::fixedDeltaTime();
        ++steps;
        ++Time::fixedSteps_;
        Time::fixedTime_ += Time::fixedDeltaTime();
        Time::inFixed_ = true;
        ForEachLive(fixedUpdaters_, [](Component* c) { c->FixedUpdate(); });
        RunRoutines(0);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPhysicsStep();
        Time::inFixed_ = false;
    }
    if (steps == kMaxStepsPerFrame)
        fixedAccumulator_ = std::min<double>(fixedAccumulator_, Time::fixedDeltaTime());

    RunStarts();
    ForEachLive(updaters_, [](Component* c) { c->Update(); });
    RunRoutines(1);
    RunInvokes();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnBeforeLateUpdate();
    ForEachLive(lateUpdaters_, [](Component* c) { c->LateUpdate(); });

    // Delayed destruction comes due in scaled time.
    for (size_t i = 0; i < delayedDestroy_.size();) {
        if (Time::time() >= delayedDestroy_[i].at - 1e-9) {
            GameObject* o = delayedDestroy_[i].obj.Get();
            delayedDestroy_.erase(delayedDestroy_.begin() + i);
            if (o) Destroy(o);
        } else {
            ++i;
        }
    }
    ProcessDestroyQueue();
    inFrame_ = false;

    if (pendingLoad_) {
        auto& p = *pendingLoad_;
        if (p.async) {
            ++p.framesWaited;
            p.async->progress = std::min(0.9f, 0.45f * p.framesWaited);
            if (p.async->progress >= 0.9f && p.async->allowSceneActivation) {
                auto pl = std::move(pendingLoad_);
                LoadSceneNow(pl->scene);
                pl->async->progress = 1;
                pl->async->isDone = true;
            }
        } else {
            auto pl = std::move(pendingLoad_);
            LoadSceneNow(pl->scene);
        }
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnFrameEnd();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnDraw();
}

}  // namespace ls
