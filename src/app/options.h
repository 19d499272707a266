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

    // --- the campaign and the balance report -------------------------------------------------
    /// --campaign A-B or --balance A-B: the first and last day played; 0 when neither is given.
    int campaignFirst = 0, campaignLast = 0;
    bool balance = false;   ///< --balance: the campaign over several seeds, a table per day
    int seeds = 1;          ///< --seeds N: campaigns of --balance, on seeds seed .. seed + N - 1
    int jobs = 0;           ///< --jobs N: processes --balance runs at once; 0: one per core
    std::string chartFile;  ///< --chart FILE.png: the table drawn as a picture
    /// Headless runs: game seconds the run goes on after the level is lost (or won and not left)
    /// before it ends by itself; < 0: on to --seconds. The campaign sets them for its days.
    double endAfterDefeat = -1, endAfterVictory = -1;
};

/// Days the campaign and the balance report play: the house days.
constexpr int kFirstCampaignDay = 1;
constexpr int kLastCampaignDay = 50;
/// Most seeds of --balance and processes of --jobs.
constexpr int kMaxSeeds = 1000;
constexpr int kMaxJobs = 256;

/// Parses argv. On a bad argument returns nullopt and sets error to one line naming it.
std::optional<Options> ParseOptions(int argc, char** argv, std::string& error);
/// The usage text printed by --help.
const char* UsageText();

}  // namespace ls
