#include "app/campaign/campaign.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "app/asset_folder.h"
#include "app/campaign/child_process.h"
#include "app/runner.h"
#include "platform/core/data_table.h"
#include "platform/core/log.h"
#include "shared/level_facts.h"
#include "zombies/schedule.h"

namespace ls::campaign {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Coins a kill pays: an ordinary zombie and a boss (the payouts of PlayerHealth's DropCoinsMob
// and DropCoinsBoss).
constexpr int kKillCoins = 15;
constexpr int kBossKillCoins = 100;
// How long a day run goes on after a defeat (the game-over panel shows 2 s after death; a player
// taps "try again" then) and after a victory the bot did not leave by the next-day button.
constexpr double kAfterDefeat = 3;
constexpr double kAfterVictory = 60;
// Game seconds a day gets after its last spawn by default.
constexpr double kCapAfterLastSpawn = 300;

// The values of a day report an attempt keeps.
const char* const kKept[] = {"outcome",     "outcomeAt", "kills",         "killTarget", "spawned",
                             "coinsEarned", "coins",     "crystals",      "stars",      "playerHealth",
                             "bought",      "damageBy",  "quietLongestS", "inventory",  "simSeconds",
                             "wallSeconds", "nextScene"};

unsigned long long SplitMix(unsigned long long x) {
    x += 0x9e3779b97f4a7c15ULL;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ULL;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebULL;
    return x ^ (x >> 31);
}

// One attempt of a day in a child process; the attempt's record.
json PlayAttempt(const Plan& plan, int day, int attempt) {
    Options o;
    o.headless = true;
    o.autoplay = true;
    o.scene = "Day_" + std::to_string(day);
    o.seed = AttemptSeed(plan.seed, day, attempt);
    o.seconds = plan.dayCap >= 0 ? plan.dayCap : DayCap(day);
    o.saveDir = plan.saveDir;
    o.assetDir = plan.assetDir;
    o.frameTime = plan.frameTime;
    o.verbose = plan.verbose;
    o.endAfterDefeat = kAfterDefeat;
    o.endAfterVictory = kAfterVictory;
    const std::string stem = (fs::path(plan.workDir) / ("day_" + std::to_string(day))).string();
    o.reportFile = stem + ".json";
    const std::string log = stem + ".log";
    std::error_code ec;
    fs::remove(o.reportFile, ec);

    const ChildEnd end = RunInChild(
        [&] {
            try {
                return RunGame(o);
            } catch (const ContentError& e) {
                std::fprintf(stderr, "laststorey: %s\n", e.what());
                return 2;
            }
        },
        log);
    // Bad data fails every day alike: stop at the first, with the day's own line.
    if (end.exitCode == 2) {
        std::string line = TailOf(log, 1);
        if (line.rfind("laststorey: ", 0) == 0) line.erase(0, 12);
        throw ContentError(o.scene + ": " + line);
    }

    json a = {{"attempt", attempt}, {"seed", o.seed}};
    json report;
    if (end.Ok()) {
        std::ifstream in(o.reportFile);
        report = json::parse(in, nullptr, false);
    }
    if (!end.Ok() || !report.is_object()) {
        a["outcome"] = "failed";
        a["failed"] = (end.Ok() ? std::string("no report") : "the run ended with " + end.Describe()) + ": " +
                      TailOf(log, 3);
        return a;
    }
    for (const char* k : kKept)
        if (report.contains(k)) a[k] = report[k];
    return a;
}

}  // namespace

unsigned long long AttemptSeed(unsigned long long seed, int day, int attempt) {
    return SplitMix(seed ^ SplitMix(static_cast<unsigned long long>(day) * 16 + attempt));
}

double DayCap(int day) {
    const LevelSchedule s = LoadSchedule(day);
    double last = 0;
    for (size_t i = 0; i < s.entries.size(); ++i) last = std::max<double>(last, SpawnTime(s, i));
    return std::min(kMaxRunSeconds, last + kCapAfterLastSpawn);
}

int KillPay(int day) {
    const LevelSchedule s = LoadSchedule(day);
    int pay = 0;
    bool boss = false;  // a repeat entry copies the template spawned before it
    for (size_t i : FireOrder(s)) {
        const int kind = s.entries[i].kind;
        if (IsTemplateKind(kind)) boss = IsBossKind(kind);
        pay += boss ? kBossKillCoins : kKillCoins;
    }
    return pay;
}

std::string LoadGameFacts(const std::string& assetDir) {
    std::string error;
    const std::optional<std::string> found =
        ResolveAssetFolder(assetDir, ExecutablePath(), LS_SOURCE_ASSET_DIR, error);
    if (!found) throw ContentError(error);
    std::error_code ec;
    if (fs::is_directory(*found + "/data", ec)) SetDataDirectory(*found + "/data");
    if (fs::is_directory(*found + "/data/schedules", ec)) SetScheduleAssetDir(*found);
    levels::LoadLevelFacts(DataPath("levels.json"));
    return *found;
}

json PlayCampaign(const Plan& plan) {
    json days = json::array();
    bool allWon = true;
    for (int day = plan.first; day <= plan.last; ++day) {
        json d = {{"day", day},
                  {"red", levels::IsRedDay(day)},
                  {"dark", levels::IsDarkDay(day)},
                  {"prize", levels::CoinPrizeOf(day)},
                  {"killPay", KillPay(day)}};
        json attempts = json::array();
        bool won = false;
        for (int attempt = 1; attempt <= kAttempts && !won; ++attempt) {
            attempts.push_back(PlayAttempt(plan, day, attempt));
            won = attempts.back()["outcome"] == "victory";
        }
        d["won"] = won;
        d["wonFirst"] = attempts[0]["outcome"] == "victory";
        d["attempts"] = std::move(attempts);
        allWon = allWon && won;
        days.push_back(std::move(d));
        if (plan.onDay) plan.onDay(day);
    }
    return {{"seed", plan.seed}, {"first", plan.first}, {"last", plan.last}, {"won", allWon}, {"days", days}};
}

}  // namespace ls::campaign
