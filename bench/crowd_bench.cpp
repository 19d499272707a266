// A crowd piled on the player in the house: zombies spawned over the ground floor walk to the
// player (who cannot die) and press round him. After five seconds of gathering, a fixed run of
// game frames (1/60 s each, as the game plays them) is timed one by one.
//
//   Crowd300             300 zombies, simulation only
//   Crowd1000            1,000 zombies, simulation only
//   Crowd300Drawn        300 zombies, each frame also drawn off-screen at 1920 x 1080 with the
//                        house's art, lights and camera
//
// Counters: frameMsP50 / frameMsP99 (the frames' median and 99th percentile, ms of wall time),
// cpuMsP50 / cpuMsP99 (the same in this thread's processor time, steadier on a busy machine), pairs (touching
// collider pairs in the physics world), triangles (drawn, per frame), and digest: a sum over the
// zombies' positions and the player's health at the end, which a change that keeps behaviour
// leaves as it was. Drawn runs add drawCpuMsP50 / drawCpuMsP99 (processor time of the drawing
// alone; one core draws everything, the off-screen filler works on the cores it may use), blits
// (sprite parts copied from kept pictures), blitsHidden (of those, the ones left out wholly behind
// later opaque pictures) and pictureMB (the pictures kept).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <string>
#include <vector>

#include "house_scene.h"
#include "platform/audio/audio.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/physics/physics_system.h"
#include "platform/render/renderer.h"
#include "platform/view/view.h"
#include "player/player_health.h"
#include "zombies/enemy.h"

namespace ls {
namespace {

using Clock = std::chrono::steady_clock;
constexpr int kHouseLevel = 45;
constexpr int kGatherFrames = 300;  // 5 s
constexpr int kTimedFrames = 300;
const Vec2 kPlayer{2.0f, -9.2f};

double ThreadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// The value at share p (0..1) of the sorted list.
double Percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[std::min(v.size() - 1, static_cast<size_t>(p * static_cast<double>(v.size())))];
}

void Crowd(benchmark::State& state, int zombies, bool drawn) {
    static bool once = false;
    if (!once) {
        once = true;
        SetLogSink([](LogLevel, const std::string&, const std::string&) {});
        AudioSystem::Get().Init(true);
    }
    Random::Seed(5);
    bench::LoadHouse(kPlayer, kHouseLevel, drawn);
    Engine& e = Engine::Get();
    e.Frame(1 / 60.0f);
    const char* kinds[] = {"zombie_standart", "zombie_policeman", "zombie_rugby", "zombie_bear",
                           "zombie_rat"};
    for (int i = 0; i < zombies; ++i) {
        // Spread over the ground floor on both sides of the player, clear of him.
        float x = -10.5f + 21.0f * static_cast<float>(i % 50) / 49.0f;
        if (std::fabs(x - kPlayer.x) < 1.5f) x += 3;
        GameObject* z =
            e.Instantiate(kinds[i % 5], {x, kPlayer.y + 0.2f + 0.05f * static_cast<float>(i / 50)});
        z->GetComponent<Enemy>()->maxHealth = 100000000;
    }
    std::unique_ptr<Renderer> r = drawn ? Renderer::CreateOffscreen(1920, 1080) : nullptr;
    double drawCpu = 0;  // processor time of the last frame's drawing
    auto frame = [&] {
        e.Frame(1 / 60.0f);
        if (r) {
            double c0 = ThreadCpuMs();
            Camera2D* cam = Camera2D::Main();
            r->BeginFrame(cam ? cam->backgroundColor : Color{0, 0, 0, 1});
            ViewSystem::DrawWorld(*r);
            r->EndFrame();
            drawCpu = ThreadCpuMs() - c0;
        }
    };
    for (int i = 0; i < kGatherFrames; ++i) frame();
    std::vector<double> ms, cpu, draw;
    ms.reserve(kTimedFrames);
    cpu.reserve(kTimedFrames);
    for (auto _ : state) {
        auto t0 = Clock::now();
        double c0 = ThreadCpuMs();
        frame();
        cpu.push_back(ThreadCpuMs() - c0);
        if (r) draw.push_back(drawCpu);
        ms.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    }
    double digest = 0;
    int near = 0;
    for (Enemy* z : e.FindObjectsOfType<Enemy>()) {
        Vec2 at = z->gameObject()->position();
        digest += at.x * 0.37 + at.y;
        near += std::fabs(at.x - kPlayer.x) < 3 && std::fabs(at.y - kPlayer.y) < 2;
    }
    if (auto ph = e.FindObjectsOfType<PlayerHealth>(); !ph.empty()) digest += ph.front()->currentHealth;
    state.counters["frameMsP50"] = Percentile(ms, 0.5);
    state.counters["frameMsP99"] = Percentile(ms, 0.99);
    state.counters["cpuMsP50"] = Percentile(cpu, 0.5);
    state.counters["cpuMsP99"] = Percentile(cpu, 0.99);
    state.counters["zombies"] = zombies;
    state.counters["nearPlayer"] = near;
    state.counters["pairs"] = PhysicsSystem::Install().touchingPairCount();
    state.counters["digest"] = digest;
    if (r) {
        state.counters["drawCpuMsP50"] = Percentile(draw, 0.5);
        state.counters["drawCpuMsP99"] = Percentile(draw, 0.99);
        state.counters["triangles"] = r->FrameStats().triangles;
        state.counters["blits"] = r->FrameStats().blits;
        state.counters["blitsHidden"] = r->FrameStats().blitsHidden;
        state.counters["pictureMB"] = static_cast<double>(r->PictureCacheBytes()) / (1 << 20);
    }
    e.Reset();
}

void Crowd300(benchmark::State& state) {
    Crowd(state, 300, false);
}
void Crowd1000(benchmark::State& state) {
    Crowd(state, 1000, false);
}
void Crowd300Drawn(benchmark::State& state) {
    Crowd(state, 300, true);
}
BENCHMARK(Crowd300)->Unit(benchmark::kMillisecond)->Iterations(kTimedFrames);
BENCHMARK(Crowd1000)->Unit(benchmark::kMillisecond)->Iterations(kTimedFrames);
BENCHMARK(Crowd300Drawn)->Unit(benchmark::kMillisecond)->Iterations(kTimedFrames);

}  // namespace
}  // namespace ls

BENCHMARK_MAIN();
