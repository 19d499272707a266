// A survival level's whole schedule headless: simulated seconds per wall second.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <fstream>

#include "app/options.h"
#include "app/runner.h"

using namespace ls;
namespace fs = std::filesystem;

namespace {

void BM_Level55Schedule(benchmark::State& state) {
    fs::path dir = fs::temp_directory_path() / "ls_level_bench";
    fs::create_directories(dir);
    std::ofstream(dir / "in.txt") << "0.5 tap ButtonStart\n";
    Options o;
    o.headless = true;
    o.scene = "Basement_level_5";
    o.seconds = 170;  // the level's 160 s survival time and a little more
    o.saveDir = (dir / "save").string();
    o.inputFile = (dir / "in.txt").string();
    double sim = 0, wall = 0;
    for (auto _ : state) {
        auto t0 = std::chrono::steady_clock::now();
        RunGame(o);
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        sim += o.seconds;
    }
    state.counters["simSecondsPerWallSecond"] = sim / wall;
    fs::remove_all(dir);
}
BENCHMARK(BM_Level55Schedule)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

BENCHMARK_MAIN();
