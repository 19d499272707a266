// Whole levels headless: simulated seconds per wall second (counter simSecondsPerWallSecond), on
// the game's virtual clock of 1/60 s frames; the days also per processor second of the thread
// (simSecondsPerCpuSecond), which holds still on a busy machine.
//
//   Basement_level_5   the command line's run: 170 s after START at 0.5 s (the level's 160 s of
//                      survival and a little more), through RunGame as `--headless --input` runs it;
//                      the player has no weapon there yet and falls
//   Day_42, Day_50     up to 240 s of the day played by the autoplay bot (seed 42): it buys, readies,
//                      shoots, heals and picks up coins through the input as a player would, and
//                      is healed back to full every frame besides, so the fight goes on all the
//                      way; the waves chase a living target through the house. A day won ends
//                      when the bot taps on to the next (counter simSeconds: the time played)
//   Day_42_Run, ...    the same days with the player running left and right (3 s each way) after
//                      READY at 0.5 s, unarmed and kept alive: the zombies only chase
#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>

#include "app/autoplay/autoplay.h"
#include "app/options.h"
#include "app/runner.h"
#include "game_scene.h"
#include "platform/audio/audio.h"
#include "platform/core/data_table.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/random.h"
#include "platform/core/report.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/core/ui_control.h"
#include "platform/input/input.h"
#include "platform/physics/physics_system.h"
#include "platform/ui/widgets.h"
#include "player/player_health.h"
#include "shared/level_facts.h"
#include "zombies/enemy.h"

using namespace ls;
namespace fs = std::filesystem;

namespace {

using Clock = std::chrono::steady_clock;

double ThreadCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

void Basement_level_5(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / "ls_level_bench";
    fs::create_directories(dir);
    std::ofstream(dir / "in.txt") << "0.5 tap ButtonStart\n";
    Options o;
    o.headless = true;
    o.scene = "Basement_level_5";
    o.seconds = 170;
    o.saveDir = (dir / "save").string();
    o.inputFile = (dir / "in.txt").string();
    double sim = 0, wall = 0;
    for (auto _ : state) {
        fs::remove_all(dir / "save");
        auto t0 = Clock::now();
        RunGame(o);
        wall += std::chrono::duration<double>(Clock::now() - t0).count();
        sim += o.seconds;
    }
    state.counters["simSecondsPerWallSecond"] = sim / wall;
    fs::remove_all(dir);
}

// What a day's run left behind: the zombies spawned and killed, the physics world's size half
// way through, and a digest of the zombies' and the player's positions at the end, which a change
// that keeps behaviour leaves as it was.
struct DayStats {
    int spawned = 0, kills = 0, bodies = 0, pairs = 0, objects = 0;
    double digest = 0;
    double botSeconds = 0;  // wall time spent in the bot's own frames
    double cpuSeconds = 0;  // processor time of the day's frames (the steady figure on a busy machine)
    double simSeconds = 0;  // the day's game time played: it ends early when the bot leaves it won
    bool captured = false;
};

// Notes what the day left behind, at its end or as the bot leaves it for the next.
void CaptureDay(DayStats& stats) {
    Engine& e = Engine::Get();
    auto number = [](const char* key) {
        return Report::Value(key).is_number() ? Report::Value(key).get<int>() : -1;
    };
    stats.spawned = number("spawned");
    stats.kills = number("kills");
    stats.digest = 0;
    for (Enemy* z : e.FindObjectsOfType<Enemy>()) {
        Vec2 at = z->gameObject()->position();
        stats.digest += at.x * 0.37 + at.y;
    }
    for (PlayerHealth* h : e.FindObjectsOfType<PlayerHealth>()) {
        Vec2 at = h->gameObject()->position();
        stats.digest += at.x * 0.11 + at.y * 0.13;
    }
    stats.simSeconds = Time::unscaledTime();
    stats.captured = true;
}

// One day with the player kept alive, fought by the bot or run through unarmed; returns the wall
// seconds of the frames.
double PlayDay(const std::string& scene, double seconds, bool fight, DayStats& stats) {
    const fs::path dir = fs::temp_directory_path() / ("ls_level_bench_day");
    Engine& e = bench::LoadGameScene(scene, dir);
    const float dt = 1 / 60.0f;
    bool ready = false;
    auto players = e.FindObjectsOfType<PlayerHealth>();
    Handle<PlayerHealth> player = players.empty() ? nullptr : players.front();
    bool sampled = false;
    auto t0 = Clock::now();
    const double cpu0 = ThreadCpuSeconds();
    Autoplay bot(42);
    // A day the bot wins is over when it taps on to the next one: what follows is another scene.
    stats.captured = false;
    e.onSceneSwitch = [&](const SceneInfo&) {
        if (!stats.captured) CaptureDay(stats);
    };
    while (Time::unscaledTime() < seconds && !stats.captured) {
        const double now = Time::unscaledTime();
        Input& input = Input::Get();
        input.BeginFrame();
        if (fight) {
            auto b0 = Clock::now();
            bot.Frame(now);
            stats.botSeconds += std::chrono::duration<double>(Clock::now() - b0).count();
        } else if (!ready && now >= 0.5) {
            if (GameObject* b = e.Find("ButtonReady"))
                for (auto& c : b->components())
                    if (auto* ctl = dynamic_cast<UiControl*>(c.get()); ctl && ctl->AcceptsTap()) ctl->Tap();
            ready = true;
        }
        if (!fight) input.InjectStick(static_cast<int>(now / 3) % 2 ? 1.0f : -1.0f, 0);
        UiSystem::Get().ProcessInput();
        e.Frame(dt);
        if (PlayerHealth* h = player.Get(); h && !h->death) h->currentHealth = 100;
        if (!sampled && now >= seconds / 2) {
            sampled = true;
            stats.bodies = PhysicsSystem::Install().bodyCount();
            stats.pairs = PhysicsSystem::Install().touchingPairCount();
            stats.objects = static_cast<int>(e.objects().size());
        }
    }
    const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
    stats.cpuSeconds = ThreadCpuSeconds() - cpu0;
    if (!stats.captured) CaptureDay(stats);
    e.onSceneSwitch = nullptr;
    e.Reset();
    UiSystem::Get().Reset();
    AudioSystem::Get().Shutdown();
    Settings::Get().Close();
    fs::remove_all(dir);
    return wall;
}

void Day(benchmark::State& state, const std::string& scene, bool fight) {
    SetLogSink([](LogLevel, const std::string&, const std::string&) {});
    constexpr double kSeconds = 240;
    double sim = 0, wall = 0, bot = 0, cpu = 0;
    DayStats stats;
    for (auto _ : state) {
        stats.botSeconds = 0;
        wall += PlayDay(scene, kSeconds, fight, stats);
        bot += stats.botSeconds;
        cpu += stats.cpuSeconds;
        sim += stats.simSeconds;
    }
    state.counters["simSecondsPerWallSecond"] = sim / wall;
    // The game alone, the bot's own frames left out (it looks the scene through every frame).
    if (fight) state.counters["gameSimSecondsPerWallSecond"] = sim / (wall - bot);
    // The same on processor time; the bot's part of it taken in the proportion of its wall time.
    state.counters["simSecondsPerCpuSecond"] = sim / cpu;
    if (fight) state.counters["gameSimSecondsPerCpuSecond"] = sim / (cpu * (1 - bot / wall));
    state.counters["spawned"] = stats.spawned;
    state.counters["kills"] = stats.kills;
    state.counters["bodies"] = stats.bodies;
    state.counters["pairs"] = stats.pairs;
    state.counters["objects"] = stats.objects;
    state.counters["digest"] = stats.digest;
    state.counters["simSeconds"] = stats.simSeconds;
}
void Day_42(benchmark::State& state) {
    Day(state, "Day_42", true);
}
void Day_50(benchmark::State& state) {
    Day(state, "Day_50", true);
}
void Day_42_Run(benchmark::State& state) {
    Day(state, "Day_42", false);
}
void Day_50_Run(benchmark::State& state) {
    Day(state, "Day_50", false);
}

BENCHMARK(Basement_level_5)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Day_42)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Day_50)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Day_42_Run)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(Day_50_Run)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
