// Routines (coroutines owned by components) and timed calls, run in the frame's phases.
#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/engine_records.h"
#include "platform/core/log.h"
#include "platform/core/routine_record.h"

namespace ls {

// --- routines ------------------------------------------------------------------------------------

namespace {

// Rethrowing is the way to get at the type behind an exception_ptr. The pointer must not be null,
// which both callers ensure: one tests r->error first, the other passes current_exception() from
// inside a catch.
std::string WhatOf(const std::exception_ptr& e) {
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        return x.what();
    } catch (...) {
        return "an unknown error";
    }
}

// "PlayerHealth on 'Player': <what>", the line of a routine or timed call that an error ended.
void ReportEnded(const char* tag, const char* what, const Component* owner, const std::exception_ptr& e) {
    std::string who = owner && owner->gameObject()
                          ? owner->TypeName() + " on '" + owner->gameObject()->name + "'"
                          : std::string("a destroyed component");
    LogError(tag, who + ": " + what + " ended by an error: " + WhatOf(e));
}

// Runs one step of a routine, up to its next wait or its end. The running flag tells StopRoutine
// and StopRoutines that the coroutine frame is in use and may only be marked, since destroying a
// coroutine that is not suspended is undefined. A record whose kind is still None after the step
// matches no wait in RunRoutines and is not resumed there.
void ResumeRecord(RoutineRecord* r) {
    r->running = true;
    r->kind = WaitKind::None;
    r->leaf.resume();
    r->running = false;
    if (r->error) {
        // The owner may have been destroyed by the routine itself; its name is gone with it.
        ReportEnded("ROUTINE", "a routine", r->stopped ? nullptr : r->owner, r->error);
        r->error = nullptr;
    }
}

}  // namespace

// The first step runs here, before the caller gets the id. A return of 0 means nothing was
// started; a routine that ends within its first step still returns its id, and stopping it later
// does nothing.
RoutineId Engine::StartRoutine(Component* owner, Routine routine) {
    if (!routine.Valid() || !owner || owner->destroying_ || !owner->gameObject_ ||
        !owner->gameObject_->activeInHierarchy())
        return 0;
    auto* r = new RoutineRecord();
    r->id = nextRoutineId_++;
    r->owner = owner;
    r->root = routine.Release();
    r->root.promise().record = r;
    r->leaf = r->root;
    // Listed before the first step, so that a StopRoutines from inside that step finds the record.
    // The step may start further routines and grow the list; r stays valid because the list holds
    // pointers.
    routines_.push_back(r);
    ResumeRecord(r);
    RoutineId id = r->id;
    // The step is over, so the frame can go now. The record itself stays listed until RunRoutines
    // sweeps it.
    if (r->finished || r->stopped) {
        r->root.destroy();
        r->root = {};
        r->stopped = true;
        dirty_ = true;
    }
    return id;
}

void Engine::StopRoutine(Component* owner, RoutineId id) {
    for (auto* r : routines_)
        if (r && r->id == id && r->owner == owner && !r->stopped) {
            r->stopped = true;
            // A routine that stops itself is only marked here; StartRoutine or RunRoutines
            // destroys its frame once the resume has returned.
            if (!r->running && r->root) {
                r->root.destroy();
                r->root = {};
            }
            dirty_ = true;
        }
}

// Ends the owner's routines under the same rule as StopRoutine. Nothing is erased from the list,
// so a routine step may call this while RunRoutines is walking it.
void Engine::StopRoutines(Component* owner) {
    for (auto* r : routines_)
        if (r && r->owner == owner && !r->stopped) {
            r->stopped = true;
            if (!r->running && r->root) {
                r->root.destroy();
                r->root = {};
            }
            dirty_ = true;
        }
}

size_t Engine::RoutineCount() const {
    size_t n = 0;
    // Ended records stay listed until the next sweep, so the size of the list would count too
    // many.
    for (auto* r : routines_)
        if (r && !r->stopped && !r->finished) ++n;
    return n;
}

// phase 0: physics step waits; phase 1: frame and seconds waits
void Engine::RunRoutines(int phase) {
    // The count is taken once: routines started during this pass have already run their first step
    // and wait for a later pass. Indexing keeps working when push_back reallocates the list.
    size_t n = routines_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineRecord* r = routines_[i];
        if (!r || r->stopped || r->finished) continue;
        bool due = false;
        if (phase == 0) {
            // Strictly less: a wait begun at step 7 is due once the count reaches 8, not within
            // step 7.
            due = r->kind == WaitKind::FixedStep && r->waitStep < Time::fixedStepCount();
        } else {
            switch (r->kind) {
                case WaitKind::Frame:
                    due = r->waitFrame < Time::frameCount();
                    break;
                case WaitKind::Seconds:
                    // The frame test makes even a wait of zero seconds last until a later frame.
                    // The tolerance absorbs rounding: ten steps of 0.1 add up to
                    // 0.9999999999999999, which still meets a wakeAt of 1.
                    due = r->waitFrame < Time::frameCount() && Time::time() >= r->wakeAt - 1e-9;
                    break;
                case WaitKind::RealSeconds:
                    due = r->waitFrame < Time::frameCount() && Time::unscaledTime() >= r->wakeAt - 1e-9;
                    break;
                default:
                    break;
            }
        }
        if (!due) continue;
        ResumeRecord(r);
        if (r->finished || r->stopped) {
            if (r->root) r->root.destroy();
            r->root = {};
            r->stopped = true;
            dirty_ = true;
        }
    }
    // Drop finished records (not during a nested run of this loop).
    auto it = std::remove_if(routines_.begin(), routines_.end(), [](RoutineRecord* r) {
        // A record that is still running belongs to a ResumeRecord further up the stack, which
        // reads it after the resume; deleting it here would leave that pointer dangling.
        if (r->stopped && !r->running) {
            if (r->root) r->root.destroy();
            delete r;
            return true;
        }
        return false;
    });
    routines_.erase(it, routines_.end());
}

// --- timed calls ---------------------------------------------------------------------------------

void Engine::AddInvoke(Component* owner, double delay, double rate, std::function<void()> f,
                       std::string name) {
    if (!owner || owner->destroying_) return;
    auto rec = std::make_unique<InvokeRecord>();
    rec->owner = owner;
    // A negative delay counts as zero, so the call is due at the next RunInvokes.
    rec->at = Time::time() + std::max(0.0, delay);
    rec->rate = rate;
    rec->fn = std::move(f);
    rec->name = std::move(name);
    invokes_.push_back(std::move(rec));
}

// Only marks the calls, so it can be used from inside a timed call while RunInvokes walks the
// list. An empty name matches all calls of the owner.
void Engine::CancelInvoke(Component* owner, const std::string& name) {
    for (auto& r : invokes_)
        if (r->owner == owner && (name.empty() || r->name == name)) r->cancelled = true;
}

// A call made once is marked cancelled before its function runs, so it no longer counts from
// inside that function; a repeating one still does.
bool Engine::IsInvoking(const Component* owner, const std::string& name) const {
    for (auto& r : invokes_)
        if (r->owner == owner && !r->cancelled && (name.empty() || r->name == name)) return true;
    return false;
}

void Engine::RunInvokes() {
    size_t n = invokes_.size();
    for (size_t i = 0; i < n; ++i) {
        InvokeRecord* r = invokes_[i].get();
        int guard = 0;
        // Catches up on repeats missed in a long frame: with at 1.0, rate 0.1 and the clock at
        // 1.25 it calls three times and leaves at near 1.3. The guard ends a record's turn after
        // 64 calls; what is still due waits for the next run.
        while (!r->cancelled && Time::time() >= r->at - 1e-9 && guard++ < 64) {
            if (r->rate > 0)
                r->at += r->rate;
            else
                r->cancelled = true;
            auto fn = r->fn;  // the call may add timed calls (and grow the list)
            Component* owner = r->owner;
            try {
                fn();
            } catch (...) {
                // An error ends this timed call only (a repeating one is not called again). The
                // owner is still there: destruction waits for the end of the frame.
                r = invokes_[i].get();
                r->cancelled = true;
                ReportEnded("INVOKE", ("the timed call '" + r->name + "'").c_str(), owner,
                            std::current_exception());
            }
            r = invokes_[i].get();
            if (r->rate <= 0) break;
        }
    }
    // Erasing waits until the loop is done, because index i must keep naming the same record while
    // calls run.
    invokes_.erase(std::remove_if(invokes_.begin(), invokes_.end(), [](auto& r) { return r->cancelled; }),
                   invokes_.end());
}

}  // namespace ls
