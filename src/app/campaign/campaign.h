#pragma once
// The campaign: the bot plays the days A to B one after another on one save folder, as a player
// would. Each day is one headless level run of `Day_N` with the bot on, in a process of its own
// (child_process.h), capped in game time; the run's report says how the day went. Whatever the day
// leaves in the save folder (its inventory, coins, stars, the next day opened) is what the next
// day starts with. A lost day is played again, up to three attempts, on the save the defeat left;
// after the third the campaign goes on with the next day, so one hard day does not hide the rest.
//
// The balance report plays the campaign on several seeds, each in a process of its own, and
// sums the days up in a table (day_table.h).
//
//   laststorey --headless --campaign 1-50 --seed 1 --autoplay --report -
//   laststorey --balance 1-50 --seeds 5 --jobs 5 --chart balance.png
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "app/options.h"

namespace ls {

/// The program's --campaign and --balance: plays, prints the table on standard output (not when
/// the report goes there), writes the JSON report and the chart. Returns the exit code: 0 every day
/// won, 1 a day stayed lost (or a seed's campaign failed). Throws ContentError on bad data or an
/// unwritable report or chart.
int RunCampaignCommand(const Options& options);

namespace campaign {

/// Attempts a day gets before the campaign moves on.
constexpr int kAttempts = 3;

/// What one campaign plays.
struct Plan {
    int first = 1, last = 1;             ///< days
    unsigned long long seed = 1;         ///< the campaign's seed; each attempt plays a seed made from it
    std::string saveDir;                 ///< the one save folder of the whole campaign
    std::string workDir;                 ///< where the day reports and logs go (must exist)
    std::string assetDir;                ///< --assets, passed on to the days
    double dayCap = -1;                  ///< game seconds a day may last; < 0: the day's own cap
    double frameTime = 1.0 / 60;         ///< virtual frame of the day runs
    bool verbose = false;                ///< info lines into the day logs
    std::function<void(int day)> onDay;  ///< called after each day (progress)
};

/// The game seed of an attempt of a day: mixed from the campaign's seed, the day and the attempt
/// (1..kAttempts), so no two attempts play alike and any one can be played again alone.
unsigned long long AttemptSeed(unsigned long long seed, int day, int attempt);

/// Game seconds a day is given by default: its last spawn plus five minutes.
double DayCap(int day);

/// Coins the kills of a day pay (every zombie of its schedule killed): what the day can pay
/// before its quests.
int KillPay(int day);

/// Plays the plan's days: {"seed", "first", "last", "won", "days": [{"day", "red", "dark",
/// "prize", "killPay", "won", "wonFirst", "attempts": [{"attempt", "seed", "outcome", ... the
/// day report's values ..., "failed"?}]}]}. The asset folder's data must be loaded (LoadGameFacts).
nlohmann::json PlayCampaign(const Plan& plan);

/// Reads what the campaign needs from the game's data (level facts, schedules); returns the
/// asset folder used. Throws ContentError.
std::string LoadGameFacts(const std::string& assetDir);

}  // namespace campaign
}  // namespace ls
