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

namespace {
// The heap of RunStarts gives the smallest order first.
constexpr auto kLaterFirst = [](const std::pair<uint64_t, Component*>& a,
                                const std::pair<uint64_t, Component*>& b) { return a.first > b.first; };
}  // namespace

void Engine::QueueStart(Component* c) {
    if (c->toStart_ || c->started_) return;
    c->toStart_ = true;
    toStart_.push_back({c->attachOrder_, c});
    if (startsRunning_) std::push_heap(toStart_.begin(), toStart_.end(), kLaterFirst);
}

void Engine::RunStarts() {
    // A component starts once enabled; after a pass every one left is waiting for its enable,
    // so without a new enable there is nothing to do. The enabled ones start in the order they
    // were attached. Within a pass, one attached by a Start waits for the next pass, and so does
    // one enabled by a Start when it comes before the component that started it.
    if (enables_ == enablesAtStarts_) return;
    enablesAtStarts_ = enables_;
    if (toStart_.empty()) return;
    const uint64_t last = attaches_;
    uint64_t at = 0;
    startLater_.clear();
    std::make_heap(toStart_.begin(), toStart_.end(), kLaterFirst);
    startsRunning_ = true;
    struct Done {
        Engine& e;
        ~Done() {  // also when a Start throws: what was put aside waits for the next pass
            e.startsRunning_ = false;
            e.toStart_.insert(e.toStart_.end(), e.startLater_.begin(), e.startLater_.end());
            e.startLater_.clear();
        }
    } done{*this};
    while (!toStart_.empty()) {
        std::pop_heap(toStart_.begin(), toStart_.end(), kLaterFirst);
        const ToStart next = toStart_.back();
        toStart_.pop_back();
        if (next.first > last || next.first <= at) {
            startLater_.push_back(next);
            continue;
        }
        at = next.first;
        Component* c = next.second;
        c->toStart_ = false;  // one disabled again waits for its next enable
        if (!c->started_ && c->enabledCalled_ && !c->destroying_) {
            c->started_ = true;
            NoteLive(c);
            c->Start();
        }
    }
}

void Engine::SetInUpdateLists(Component* c, uint8_t state) {
    if (c->Has(Component::kFixedUpdate)) fixedUpdaters_.Set(c, state);
    if (c->Has(Component::kUpdate)) updaters_.Set(c, state);
    if (c->Has(Component::kLateUpdate)) lateUpdaters_.Set(c, state);
}

void Engine::NoteLive(Component* c) {
    const bool live = Runs(c);
    if (live == c->live_ || c->attachOrder_ == 0) return;
    c->live_ = live;
    SetInUpdateLists(c, live ? UpdateList::kLive : UpdateList::kIdle);
}

void Engine::NoteRemoved(Component* c) {
    if (c->attachOrder_ == 0) return;
    c->live_ = false;
    SetInUpdateLists(c, UpdateList::kRemoved);
}

void Engine::UpdateList::EraseRemoved() {
    size_t to = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
        if (state_[i] == kRemoved) continue;
        order_[to] = order_[i];
        items_[to] = items_[i];
        state_[to] = state_[i];
        ++to;
    }
    order_.resize(to);
    items_.resize(to);
    state_.resize(to);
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
        fixedUpdaters_.ForEachLive([](Component* c) { c->FixedUpdate(); });
        RunRoutines(0);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnPhysicsStep();
        Time::inFixed_ = false;
    }
    if (steps == kMaxStepsPerFrame)
        fixedAccumulator_ = std::min<double>(fixedAccumulator_, Time::fixedDeltaTime());

    RunStarts();
    updaters_.ForEachLive([](Component* c) { c->Update(); });
    RunRoutines(1);
    RunInvokes();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->OnBeforeLateUpdate();
    lateUpdaters_.ForEachLive([](Component* c) { c->LateUpdate(); });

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
