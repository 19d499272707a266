#pragma once
// Timed routines: C++20 coroutines owned by a component. Step lists read as straight-line code:
//
//   Routine Victory() {
//       co_await Seconds(5);            // scaled game time
//       ShowPanel();
//       while (countdown > 0) co_await NextFixedStep();
//   }
//   ... StartRoutine(Victory());
//
// A routine runs at once until its first wait. It ends when its owner is destroyed or its
// object deactivated; a stopped routine's frame is destroyed, so locals are cleaned up. Keep no
// raw pointers to other objects across a wait: re-check handles after every co_await.
// An exception that leaves a routine ends that routine only: a nested routine passes it to the
// one awaiting it, and the engine logs one ROUTINE line naming the component, its object and the
// error when it leaves the outermost one.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace ls {

class Component;
struct RoutineRecord;

/// The return type of a routine coroutine. Move-only; hand it to Component::StartRoutine, or
/// co_await it from another routine to run it as a nested step.
class Routine {
  public:
    struct promise_type {
        RoutineRecord* record = nullptr;  // set while scheduled
        std::coroutine_handle<> parent;   // the routine awaiting this one, if nested
        std::exception_ptr error;         // what ended this routine, if anything did
        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() noexcept { return false; }
            std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
            void await_resume() noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() noexcept { error = std::current_exception(); }
    };
    using Handle = std::coroutine_handle<promise_type>;

    Routine() = default;
    explicit Routine(Handle h) : h_(h) {}
    Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
    Routine& operator=(Routine&& o) noexcept {
        if (this != &o) {
            if (h_) h_.destroy();
            h_ = std::exchange(o.h_, {});
        }
        return *this;
    }
    ~Routine() {
        if (h_) h_.destroy();
    }
    Handle Release() { return std::exchange(h_, {}); }
    bool Valid() const { return static_cast<bool>(h_); }

    // Awaiting a routine runs it as a nested step of the awaiting one.
    bool await_ready() const noexcept { return !h_; }
    std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> parent);
    /// Passes on what ended the nested routine, if an exception did.
    void await_resume() const;

  private:
    Handle h_;
};

/// Identifies a started routine so it can be stopped. 0 = none.
using RoutineId = uint64_t;

enum class WaitKind : uint8_t { None, Frame, FixedStep, Seconds, RealSeconds };

/// Base of the awaitables: records what the current routine waits for.
struct WaitBase {
    WaitKind kind;
    double amount;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<Routine::promise_type> h) const noexcept;
    void await_resume() const noexcept {}
};

/// Waits t seconds of scaled game time (frozen at time scale 0). Resumes in a later frame.
inline WaitBase Seconds(double t) {
    return {WaitKind::Seconds, t};
}
/// Waits t seconds of unscaled time (runs on during a pause).
inline WaitBase RealSeconds(double t) {
    return {WaitKind::RealSeconds, t};
}
/// Waits until the next frame's routine phase.
inline WaitBase NextFrame() {
    return {WaitKind::Frame, 0};
}
/// Waits until the next physics step (none happen at time scale 0).
inline WaitBase NextFixedStep() {
    return {WaitKind::FixedStep, 0};
}

}  // namespace ls
