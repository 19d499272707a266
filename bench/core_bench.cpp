// The frame loop's own cost: 10,000 components updating and 5,000 routines waiting.
#include <benchmark/benchmark.h>

#include "platform/core/engine.h"
#include "platform/core/registry.h"

using namespace ls;

namespace {

struct Spinner : Component {
    float angle = 0;
    void Update() override { angle += Time::deltaTime(); }
};

struct Waiter : Component {
    Routine Wait() {
        // A wait of 1000 s spans about 60,000 frames of 1/60 s, so the routines stay suspended in
        // nearly every timed frame.
        for (;;) co_await Seconds(1000);
    }
};

void BM_Frame(benchmark::State& state) {
    Engine& e = Engine::Get();
    e.Reset();
    for (int i = 0; i < 1000; ++i) {
        GameObject* o = e.CreateObject("O" + std::to_string(i));
        for (int k = 0; k < 10; ++k) o->AddComponent<Spinner>();
        auto* w = o->AddComponent<Waiter>();
        for (int k = 0; k < 5; ++k) w->StartRoutine(w->Wait());
    }
    // This frame runs untimed, keeping one-off work after creation out of the measurement.
    e.Frame(1.0f / 60);
    for (auto _ : state) e.Frame(1.0f / 60);
    // Written by hand as 1000 objects × (10 Spinner + 1 Waiter), so change it together with the
    // loops.
    state.counters["components"] = 11000;
    state.counters["routines"] = static_cast<double>(e.RoutineCount());
    e.Reset();
}
BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
