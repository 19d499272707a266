// Timed routines and timed calls: waits, time scale 0, deactivation and destruction.
#include "core_fixture.h"

using namespace ls;
using lstest::Calls;
using lstest::CoreTest;

namespace {

// The routines are coroutines that keep using this component through their this pointer. They
// leave their results in its fields, so a test can read progress between frames.
struct Ticker : Component {
    int secondsDone = 0, frames = 0, steps = 0;
    // A time the clock never shows here, so an unfinished wait can't pass for one that ended at 0.
    double finishedAt = -1;
    Routine WaitTwoSeconds() {
        co_await Seconds(2);
        secondsDone++;
        finishedAt = Time::time();
    }
    Routine CountFrames() {
        // The loop has no exit of its own. It lasts until the routine is stopped or its owner is
        // deactivated or destroyed.
        for (;;) {
            co_await NextFrame();
            frames++;
        }
    }
    Routine CountSteps() {
        for (;;) {
            co_await NextFixedStep();
            steps++;
        }
    }
    Routine Inner() {
        Calls().push_back("inner start");
        co_await Seconds(0.5);
        Calls().push_back("inner end");
    }
    Routine Outer() {
        Calls().push_back("outer start");
        // Waits for the whole nested routine, so "outer end" can only follow "inner end".
        co_await Inner();
        Calls().push_back("outer end");
    }
};
LS_COMPONENT(Ticker) {}

// Routines and timed calls that fail part-way, directly, after a wait or inside a nested step.
struct Faulty : Component {
    int after = 0;
    Routine ThrowNow() {
        throw ContentError("templates/z.json: 'extends' must be a template name, got 5");
        // Never executed, but it makes the function a coroutine. Without a co_ keyword the throw
        // would happen while the caller evaluates the argument of StartRoutine, outside the
        // routine.
        co_return;
    }
    Routine ThrowAfterWait() {
        co_await Seconds(0.5);
        throw std::out_of_range("index 9");
    }
    Routine NestedThrow() {
        co_await ThrowAfterWait();
        after++;  // never reached: the error ends the outer routine too
    }
    // The nested error arrives at the co_await as an ordinary exception with its type kept. The
    // second wait stands after the try block because C++ allows no co_await in a handler. A full
    // run leaves after at 2: one from the handler, one after the second wait.
    Routine CaughtInside() {
        try {
            co_await ThrowAfterWait();
        } catch (const std::out_of_range&) {
            after++;
        }
        co_await Seconds(0.5);
        after++;
    }
};
LS_COMPONENT(Faulty) {}

}  // namespace

// 60 frames make 1 s and 50 physics steps, so a step is 0.02 s.
TEST_F(CoreTest, SecondsWaitsFollowScaledTimeAndFreezeAtScaleZero) {
    GameObject* o = Engine::Get().CreateObject("T");
    auto* t = o->AddComponent<Ticker>();
    t->StartRoutine(t->WaitTwoSeconds());
    t->StartRoutine(t->CountSteps());
    Frames(60);  // 1 s
    EXPECT_EQ(t->secondsDone, 0);
    int stepsBefore = t->steps;
    EXPECT_EQ(stepsBefore, 50);
    Time::SetTimeScale(0);
    Frames(600);
    EXPECT_EQ(t->secondsDone, 0);
    EXPECT_EQ(t->steps, stepsBefore);  // no physics steps at time scale 0
    Time::SetTimeScale(1);
    // 60 + 59 scaled frames are 119/60 = 1.98 s, just short of the wait. The 600 frozen frames
    // must not count towards it.
    Frames(59);
    EXPECT_EQ(t->secondsDone, 0);
    // The first of these frames lands on 2 s itself, where rounding may fall either way. The
    // second makes sure the wait is over.
    Frames(2);
    EXPECT_EQ(t->secondsDone, 1);
    EXPECT_NEAR(t->finishedAt, 2.0, 1.0 / 60 + 1e-6);  // resumed exactly where it was
    Time::SetTimeScale(2);
    int s = t->steps;
    Frames(30);  // 0.5 s real = 1 s scaled = 50 steps
    EXPECT_EQ(t->steps - s, 50);
}

TEST_F(CoreTest, DeactivationEndsRoutinesAndReactivationDoesNotRestartThem) {
    GameObject* o = Engine::Get().CreateObject("T");
    auto* t = o->AddComponent<Ticker>();
    t->StartRoutine(t->CountFrames());
    Frames(3);
    EXPECT_EQ(t->frames, 3);
    // No frame runs between the two calls, so the routine has to end on deactivation itself and
    // not at the next update.
    o->SetActive(false);
    o->SetActive(true);
    Frames(3);
    EXPECT_EQ(t->frames, 3);
    // An inactive owner cannot start routines.
    o->SetActive(false);
    // Id 0 means that no routine was started.
    EXPECT_EQ(t->StartRoutine(t->CountFrames()), 0u);
    EXPECT_EQ(Engine::Get().RoutineCount(), 0u);
}

TEST_F(CoreTest, NestedRoutineRunsAsAStepAndStopsWithItsOwner) {
    GameObject* o = Engine::Get().CreateObject("T");
    auto* t = o->AddComponent<Ticker>();
    t->StartRoutine(t->Outer());
    // StartRoutine runs the body at once up to its first wait, through the nested call, before any
    // frame.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"outer start", "inner start"}));
    Frames(40);
    EXPECT_EQ(Calls().back(), "outer end");
    Calls().clear();
    t->StartRoutine(t->Outer());
    Engine::Get().Destroy(o);  // outside a frame: at once
    Frames(60);
    // The 60 frames pass the half-second wait, yet no end line appears. From the Destroy on, o and
    // t are dangling and must not be used.
    EXPECT_EQ(Calls(), (std::vector<std::string>{"outer start", "inner start"}));
    EXPECT_EQ(Engine::Get().RoutineCount(), 0u);
}

TEST_F(CoreTest, ManyRoutinesStopTogetherWithoutLeaks) {
    GameObject* o = Engine::Get().CreateObject("T");
    auto* t = o->AddComponent<Ticker>();
    for (int i = 0; i < 100; ++i) t->StartRoutine(t->WaitTwoSeconds());
    RoutineId one = t->StartRoutine(t->WaitTwoSeconds());
    t->StopRoutine(one);
    Frames(2);
    // 101 were started and one was stopped. Two frames are far below the 2 s wait, so none has
    // finished by itself.
    EXPECT_EQ(Engine::Get().RoutineCount(), 100u);
    t->StopAllRoutines();
    Frames(1);
    EXPECT_EQ(Engine::Get().RoutineCount(), 0u);
}

TEST_F(CoreTest, TimedCallsOnceAndRepeatingEndWithTheComponent) {
    GameObject* o = Engine::Get().CreateObject("T");
    auto* t = o->AddComponent<Ticker>();
    int once = 0, rep = 0;
    t->Invoke(0.5, [&] { once++; });
    // The first number is the delay before the first call, the second the interval between calls.
    // The name is what IsInvoking and CancelInvoke look for.
    t->InvokeRepeating(
        1, 0.25, [&] { rep++; }, "rep");
    Frames(31);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(rep, 0);
    Frames(60);  // ~1.52 s: calls at 1.0, 1.25, 1.5
    EXPECT_EQ(rep, 3);
    EXPECT_TRUE(t->IsInvoking("rep"));
    t->CancelInvoke("rep");
    Frames(60);
    EXPECT_EQ(rep, 3);
    // With a delay of 0 the first call still isn't made inside InvokeRepeating. The component is
    // destroyed before a frame runs, so rep stays 3.
    t->InvokeRepeating(0, 0.1, [&] { rep++; });
    Engine::Get().Destroy(t);
    Frames(60);
    EXPECT_EQ(rep, 3);
}

TEST_F(CoreTest, AnErrorEndsOnlyItsRoutineOrTimedCallWithOneLoggedLine) {
    std::vector<std::string> errors;
    LogSink old = SetLogSink([&](LogLevel l, const std::string& tag, const std::string& m) {
        if (l == LogLevel::Error) errors.push_back(tag + ": " + m);
    });
    // One way to fail per case: the start of the single expected log line, and the value of
    // Faulty::after at the end.
    struct Case {
        const char* name;
        std::function<void(Faulty&)> start;
        const char* expect;  // "" when nothing is logged
        int after;
    } cases[] = {
        {"at once", [](Faulty& f) { f.StartRoutine(f.ThrowNow()); },
         "ROUTINE: Faulty on 'F': a routine ended by an error: templates/z.json: 'extends' must be", 0},
        {"after a wait", [](Faulty& f) { f.StartRoutine(f.ThrowAfterWait()); },
         "ROUTINE: Faulty on 'F': a routine ended by an error: index 9", 0},
        {"nested", [](Faulty& f) { f.StartRoutine(f.NestedThrow()); },
         "ROUTINE: Faulty on 'F': a routine ended by an error: index 9", 0},
        {"caught by the outer routine", [](Faulty& f) { f.StartRoutine(f.CaughtInside()); }, "", 2},
        {"timed call",
         [](Faulty& f) {
             f.Invoke(
                 0.2, [] { throw ContentError("bad"); }, "Boom");
         },
         "INVOKE: Faulty on 'F': the timed call 'Boom' ended by an error: bad", 0},
        {"repeating timed call",
         [](Faulty& f) {
             // Two seconds would leave room for about 20 calls. One log line and after at 1 show
             // that the first error also cancels the repeats.
             f.InvokeRepeating(
                 0.1, 0.1,
                 [&f] {
                     f.after++;
                     throw ContentError("bad");
                 },
                 "Tick");
         },
         "INVOKE: Faulty on 'F': the timed call 'Tick'", 1},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Engine::Get().Reset();
        errors.clear();
        GameObject* o = Engine::Get().CreateObject("F");
        auto* f = o->AddComponent<Faulty>();
        auto* t = o->AddComponent<Ticker>();
        t->StartRoutine(t->CountFrames());
        c.start(*f);
        // 2 s, enough for the longest case, which waits 0.5 s twice.
        Frames(120);
        if (*c.expect) {
            ASSERT_EQ(errors.size(), 1u);
            // Position 0 makes this a prefix match, so the expected text may stop before the end
            // of the message.
            EXPECT_EQ(errors[0].find(c.expect), 0u) << errors[0];
        } else {
            EXPECT_TRUE(errors.empty());
        }
        EXPECT_EQ(f->after, c.after);
        EXPECT_EQ(t->frames, 120);  // the rest of the object goes on
        EXPECT_FALSE(f->IsInvoking());
    }
    SetLogSink(old);
}
