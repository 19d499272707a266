/*
 * Moves control between nested coroutines and notes in the shared record which frame is suspended
 * and what it waits for. A nested routine starts by direct transfer from its parent and hands
 * control back the same way, so the record's leaf follows the innermost frame.
 */
#include "platform/core/routine.h"

#include "platform/core/routine_record.h"
#include "platform/core/time.h"

namespace ls {

std::coroutine_handle<> Routine::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
    auto& p = h.promise();
    if (p.parent) {
        if (p.record) p.record->leaf = p.parent;
        return p.parent;  // the awaiting routine goes on; it destroys this frame with its temporary
    }
    // Only an outermost routine gets here with its error; a nested one's stays in its promise,
    // where await_resume finds it and rethrows it in the parent.
    if (p.record) {
        p.record->finished = true;
        p.record->error = p.error;
    }
    return std::noop_coroutine();
}

std::coroutine_handle<> Routine::await_suspend(std::coroutine_handle<promise_type> parent) {
    auto& child = h_.promise();
    child.parent = parent;
    child.record = parent.promise().record;
    if (child.record) child.record->leaf = h_;
    return h_;
}

void Routine::await_resume() const {
    if (h_ && h_.promise().error) std::rethrow_exception(h_.promise().error);
}

void WaitBase::await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept {
    RoutineRecord* r = h.promise().record;
    if (!r) return;
    r->leaf = h;
    r->kind = kind;
    r->waitFrame = Time::frameCount();
    r->waitStep = Time::fixedStepCount();
    if (kind == WaitKind::Seconds)
        r->wakeAt = Time::time() + amount;
    else if (kind == WaitKind::RealSeconds)
        r->wakeAt = Time::unscaledTime() + amount;
}

}  // namespace ls
