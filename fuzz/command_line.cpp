// Fuzzes the command line: the option parser, then a headless run of what it accepted, with every
// file the run would write or read sent into a scratch folder and the run cut to a few frames.
// The input holds one argument per line.
#include <sys/stat.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "app/options.h"
#include "app/runner.h"
#include "fuzz/fuzz_util.h"

namespace {

namespace fs = lsfuzz::fs;
fs::path g_dir;

// A file name of the scratch folder standing for any path given: its last part, kept to plain
// characters, so that names still differ (an existing script, a missing file, a folder).
std::string InScratch(const std::string& sub, const std::string& given) {
    std::string name = fs::path(given).filename().string();
    std::string safe;
    for (char c : name)
        if (std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-') safe += c;
    if (safe.empty() || safe == "." || safe == "..") safe = "none";
    return (g_dir / sub / safe).string();
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lsfuzz::QuietLog();
    g_dir = lsfuzz::Scratch();
    fs::create_directories(g_dir / "input" / "folder");
    fs::create_directories(g_dir / "out");
    lsfuzz::WriteFile(g_dir / "input" / "script.txt",
                      "0.1 key Escape down\n0.2 key Escape up\n0.3 stick 1 0\n");
    lsfuzz::WriteFile(g_dir / "input" / "bad.txt", "0.1 jump\n");
    lsfuzz::WriteFile(g_dir / "input" / "late.txt", "99 fire down\n");
    ::mkfifo((g_dir / "input" / "fifo").c_str(), 0600);  // a pipe nobody writes: must not block a run
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> args{"laststorey"};
    std::string cur;
    for (size_t i = 0; i < size; ++i) {
        if (data[i] == '\n') {
            args.push_back(cur);
            cur.clear();
        } else {
            cur += static_cast<char>(data[i]);
        }
    }
    if (!cur.empty()) args.push_back(cur);
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);

    std::string error;
    auto options = ls::ParseOptions(static_cast<int>(args.size()), argv.data(), error);
    if (!options) {
        if (error.empty()) {
            std::fprintf(stderr, "command-line fuzz: a refused command line gave no message\n");
            std::abort();
        }
        return 0;
    }
    if (options->help) return 0;

    // What a run may touch, kept inside the scratch folder; a run of a few frames at most.
    ls::Options o = *options;
    o.headless = true;
    o.fullscreen = false;
    o.verbose = false;
    o.saveDir = (g_dir / "save").string();
    if (!o.inputFile.empty()) o.inputFile = InScratch("input", o.inputFile);
    if (!o.reportFile.empty() && o.reportFile != "/dev/full") o.reportFile = InScratch("out", o.reportFile);
    // A picture is a full-size software render (seconds under the sanitizers, mistaken for a hang);
    // the options that ask for one are still read and checked above.
    o.screenshotFile.clear();
    o.screenshotAtSet = false;
    if (!o.assetDir.empty() && o.assetDir != LS_SOURCE_ASSET_DIR)
        o.assetDir = InScratch("assets", o.assetDir);
    const double limit = 0.25;
    if (o.seconds < 0 || o.seconds > limit) o.seconds = limit;
    try {
        ls::RunGame(o);
    } catch (const ls::ContentError&) {
    }
    fs::remove_all(g_dir / "save");
    return 0;
}
