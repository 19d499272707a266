#pragma once
// The command line of laststorey.
#include <optional>
#include <string>

namespace ls {

/// Longest run --seconds and --at accept: an hour of game time (216,000 frames at 1/60 s; the
/// longest level lasts a few minutes).
constexpr double kMaxRunSeconds = 3600;
/// Shortest and longest virtual frame of headless runs (--frame-time).
constexpr double kMinFrameTime = 0.001;
constexpr double kMaxFrameTime = 0.25;

struct Options {
    bool headless = false;
    std::string scene;    ///< build index or name; empty: the main menu
    double seconds = -1;  ///< stop after this much game time; < 0: run until quit
    unsigned long long seed = 1;
    std::string saveDir;  ///< empty: the user's data folder
    std::string inputFile;
    std::string reportFile;  ///< "-" for standard output
    std::string screenshotFile;
    double screenshotAt = 0;
    bool screenshotAtSet = false;
    int schedule = -1;      ///< --schedule N: print level N's schedule and exit
    bool items = false;     ///< --items: print the item catalogue and exit
    bool autoplay = false;  ///< --autoplay: the bot plays through the same input as a person
    bool fullscreen = false;
    bool verbose = false;
    std::string assetDir;  ///< --assets DIR (default: the source tree's assets)
    double frameTime = 1.0 / 60;
    bool help = false;
};

/// Parses argv. On a bad argument returns nullopt and sets error to one line naming it.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
/// The usage text printed by --help.
const char* UsageText();

}  // namespace ls
