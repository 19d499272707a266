// The command line's --campaign and --balance: plays the campaigns, prints the table, writes the
// report and the chart.
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <thread>

#include "app/campaign/campaign.h"
#include "app/campaign/chart.h"
#include "app/campaign/child_process.h"
#include "app/campaign/day_table.h"
#include "platform/core/log.h"

namespace ls {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using Clock = std::chrono::steady_clock;

// A folder of its own for the day reports and logs (and the save of a campaign given none),
// removed when the command ends.
class WorkDir {
  public:
    // The process id keeps concurrent commands apart, the counter several folders of one process.
    // A folder left by an earlier process with the same id is removed first, because
    // create_directories returns false for a folder that already exists and that would count as a
    // failure here.
    WorkDir() {
        static int made = 0;
        std::error_code ec;
        path_ = fs::temp_directory_path(ec) /
                ("laststorey_campaign_" + std::to_string(::getpid()) + "_" + std::to_string(++made));
        fs::remove_all(path_, ec);
        if (!fs::create_directories(path_, ec))
            throw ContentError("cannot make the campaign's work folder '" + path_.string() +
                               "': " + ec.message());
    }
    // Also runs when an exception ends the command. The error_code overload keeps a failed removal
    // from throwing out of the destructor.
    ~WorkDir() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    const fs::path& path() const { return path_; }

  private:
    fs::path path_;
};

// Refuses an output file that can never be written before the long run starts.
void CheckOutput(const std::string& file, const char* option) {
    // An empty name means the option was not given, "-" means standard output; neither has a path
    // to check.
    if (file.empty() || file == "-") return;
    std::error_code ec;
    if (fs::is_directory(file, ec))
        throw ContentError(std::string(option) + ": cannot write '" + file + "': it is a folder");
    // A bare file name has an empty parent and goes to the working folder, so there is no folder
    // to look for.
    const fs::path parent = fs::path(file).parent_path();
    if (!parent.empty() && !fs::is_directory(parent, ec))
        throw ContentError(std::string(option) + ": cannot write '" + file + "': no folder '" +
                           parent.string() + "'");
}

// Writes the whole text or throws, naming the option that asked for it.
void WriteText(const std::string& file, const std::string& text, const char* option) {
    const bool toStdout = file == "-";
    const std::string name = toStdout ? std::string("standard output") : "'" + file + "'";
    std::FILE* f = toStdout ? stdout : std::fopen(file.c_str(), "wb");
    if (!f) throw ContentError(std::string(option) + ": cannot write " + name + ": " + std::strerror(errno));
    // Cleared so that an old error is not reported as the cause of a short write.
    errno = 0;
    bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
    // The flush comes before `&& ok` so that it runs even after a short write; the fclose below is
    // ordered the same way, so the file is closed on every path from here.
    ok = std::fflush(f) == 0 && ok;
    int err = errno;
    if (!toStdout) {
        ok = std::fclose(f) == 0 && ok;
        // Keeps the earlier error, which is nearer the cause, over one from closing.
        if (!err) err = errno;
    }
    if (!ok)
        throw ContentError(std::string(option) + ": cannot write " + name + ": " +
                           (err ? std::strerror(err) : "write failed"));
}

// The progress line on the terminal (nothing when standard error is not one).
class Progress {
  public:
    // The clock starts here, so the object must be made just before the campaigns start: Seconds()
    // also gives the wall time of the report.
    Progress() : tty_(::isatty(STDERR_FILENO) == 1), start_(Clock::now()) {}
    void Show(const std::string& text) {
        if (!tty_) return;
        const int s = static_cast<int>(Seconds());
        // The carriage return rewrites the same line, and the trailing blanks cover the end of a
        // slightly longer text before it. 125 seconds show as 2:05.
        std::fprintf(stderr, "\r%s, %d:%02d   ", text.c_str(), s / 60, s % 60);
        std::fflush(stderr);
        shown_ = true;
    }
    void Clear() {
        if (shown_) std::fprintf(stderr, "\r%80s\r", "");
        shown_ = false;
    }
    double Seconds() const { return std::chrono::duration<double>(Clock::now() - start_).count(); }

  private:
    bool tty_;
    bool shown_ = false;
    Clock::time_point start_;
};

campaign::Plan BasePlan(const Options& o) {
    campaign::Plan p;
    p.first = o.campaignFirst;
    p.last = o.campaignLast;
    p.assetDir = o.assetDir;
    p.dayCap = o.seconds;
    p.frameTime = o.frameTime;
    p.verbose = o.verbose;
    return p;
}

// Plays the one campaign through PlayCampaign and returns its result. `onDay` holds references to
// locals of this function, which is fine only while PlayCampaign is running.
json OneCampaign(const Options& o, const fs::path& work, Progress& progress) {
    campaign::Plan p = BasePlan(o);
    p.seed = o.seed;
    // A save folder named by the user lies outside the work folder's own clean-up; the default one
    // is inside it and goes with it.
    p.saveDir = o.saveDir.empty() ? (work / "save").string() : o.saveDir;
    p.workDir = work.string();
    const int days = p.last - p.first + 1;
    p.onDay = [&](int day) {
        // Counts from the first day of the range: with first 3, day 5 shows as 3 done.
        progress.Show("campaign: " + std::to_string(day - p.first + 1) + "/" + std::to_string(days) +
                      " days");
    };
    progress.Show("campaign: 0/" + std::to_string(days) + " days");
    return campaign::PlayCampaign(p);
}

// The seeds' campaigns, each in a child process, `jobs` at a time; in seed order.
std::vector<json> ManyCampaigns(const Options& o, const fs::path& work, int jobs, Progress& progress) {
    struct Running {
        campaign::Child child;
        int index = 0;
    };
    const int seeds = o.seeds;
    const int daysEach = o.campaignLast - o.campaignFirst + 1;
    // Sized up front so that each result lands at its seed's index, whatever order the children
    // finish in.
    std::vector<json> results(seeds);
    std::vector<Running> running;
    int next = 0, finished = 0, daysDone = 0;
    auto show = [&] {
        progress.Show("balance: " + std::to_string(daysDone) + "/" + std::to_string(daysEach * seeds) +
                      " days, " + std::to_string(finished) + "/" + std::to_string(seeds) + " seeds done, " +
                      std::to_string(running.size()) + " running");
    };
    // Each pass fills the free slots, redraws the progress line, waits for pipe activity and
    // collects the children that ended. It stops when no seed is left to start and none is
    // running.
    while (next < seeds || !running.empty()) {
        while (static_cast<int>(running.size()) < jobs && next < seeds) {
            const int index = next++;
            const fs::path dir = work / ("seed_" + std::to_string(index));
            fs::create_directories(dir);
            campaign::Plan p = BasePlan(o);
            // Seeds are consecutive: a base seed of 7 gives index 2 the seed 9.
            p.seed = o.seed + static_cast<unsigned long long>(index);
            p.saveDir = (dir / "save").string();
            p.workDir = dir.string();
            const std::string out = (dir / "campaign.json").string();
            // Holds copies of the plan and path, and is mutable because `onDay` can be set only in
            // the child, where the pipe's descriptor is known.
            auto body = [p, out](int progressFd) mutable {
                p.onDay = [progressFd](int) {
                    // One newline per onDay call; the parent counts these bytes to advance its day
                    // total.
                    const char tick = '\n';
                    [[maybe_unused]] ssize_t w = ::write(progressFd, &tick, 1);
                };
                try {
                    const json c = campaign::PlayCampaign(p);
                    // The temporary stream is closed at the end of this statement, so the file is
                    // complete before the child leaves through _exit.
                    std::ofstream(out) << c.dump();
                    return 0;
                } catch (const ContentError& e) {
                    std::fprintf(stderr, "laststorey: %s\n", e.what());
                    // Code 2 marks a ContentError, which the parent treats as fatal for the whole
                    // run. Other standard exceptions escape to StartChild and become code 3, which
                    // costs only this seed.
                    return 2;
                }
            };
            running.push_back({campaign::StartChild(body, (dir / "campaign.log").string(), true), index});
        }
        show();
        // Rebuilt on each pass so that fds[i] belongs to running[i]. The 500 ms limit keeps the
        // elapsed time moving while no day ends. When a signal interrupts poll, `revents` is still
        // 0 and the loop below skips every entry.
        std::vector<pollfd> fds;
        for (const Running& r : running) fds.push_back({r.child.progressFd, POLLIN, 0});
        if (::poll(fds.data(), fds.size(), 500) < 0 && errno != EINTR)
            throw ContentError(std::string("balance: cannot watch the seeds' processes: ") +
                               std::strerror(errno));
        // Goes backwards because erasing running[i] shifts the later entries, which have been
        // handled by then.
        for (size_t i = fds.size(); i-- > 0;) {
            if (!(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            char buf[256];
            // A hang-up can be reported while ticks are still in the pipe. Reading gives those
            // first, and only a later read returns 0, so the last days are counted before the
            // child is collected.
            const ssize_t n = ::read(fds[i].fd, buf, sizeof buf);
            if (n < 0 && errno == EINTR) continue;
            if (n > 0) {
                // One read may hold several ticks: three newlines add three days.
                daysDone += static_cast<int>(std::count(buf, buf + n, '\n'));
                continue;
            }
            // The pipe closed: the seed's campaign is over.
            Running r = running[i];
            running.erase(running.begin() + static_cast<long>(i));
            ::close(r.child.progressFd);
            const campaign::ChildEnd end = campaign::WaitChild(r.child);
            const fs::path dir = work / ("seed_" + std::to_string(r.index));
            json c;
            // Parsing with exceptions off turns a missing or broken file into a discarded value,
            // which is not an object and so counts as a failure below.
            if (end.Ok()) c = json::parse(std::ifstream(dir / "campaign.json"), nullptr, false);
            if (!end.Ok() || !c.is_object()) {
                const std::string tail = campaign::TailOf((dir / "campaign.log").string(), 1);
                if (end.exitCode == 2) {
                    // Bad data fails every seed alike: the others are stopped before the work folder goes.
                    for (const Running& other : running) {
                        ::kill(other.child.pid, SIGTERM);
                        ::close(other.child.progressFd);
                        // The signal only asks the child to end; waiting makes sure it is gone and
                        // no longer writes into the folder about to be removed.
                        campaign::WaitChild(other.child);
                    }
                    // 12 is the length of "laststorey: ", the prefix the child put before the
                    // message in its log.
                    throw ContentError(tail.rfind("laststorey: ", 0) == 0 ? tail.substr(12) : tail);
                }
                // This entry has no "days", so SummarizeDays passes over it, but it keeps its
                // place and seed in the report, and "failed" makes the command return 1.
                c = {{"seed", o.seed + static_cast<unsigned long long>(r.index)},
                     {"failed", "the campaign ended with " + end.Describe() + ": " + tail}};
            }
            results[r.index] = std::move(c);
            ++finished;
        }
    }
    return results;
}

// With 5 seeds from 10 on, the title names "5 seeds (10 to 14)".
std::string Title(const Options& o) {
    std::string t = "Days " + std::to_string(o.campaignFirst) + "-" + std::to_string(o.campaignLast) + ", ";
    if (o.balance && o.seeds > 1)
        t += std::to_string(o.seeds) + " seeds (" + std::to_string(o.seed) + " to " +
             std::to_string(o.seed + static_cast<unsigned long long>(o.seeds) - 1) + ")";
    else
        t += "seed " + std::to_string(o.seed);
    return t;
}

// "all days: 48/50 won at the first attempt, 50/50 within three; mean stars 2.4".
std::string Totals(const json& rows) {
    // `played` counts seed-days, not days: 5 seeds that all reach 10 days give 50.
    int first = 0, won = 0, played = 0;
    double stars = 0;
    for (const json& r : rows) {
        first += r["winsFirst"].get<int>();
        won += r["won"].get<int>();
        played += r["seeds"].get<int>();
        // Each day's mean is weighted by its seeds, since fewer may have reached the later days.
        // Means of 3 on two seeds and 2 on one give 8 / 3 = 2.67. The stars are null for a day
        // nobody played.
        if (r["stars"].is_object()) stars += r["stars"]["mean"].get<double>() * r["seeds"].get<int>();
    }
    char b[200];
    std::snprintf(b, sizeof b,
                  "all days: %d/%d won at the first attempt, %d/%d within three; mean stars %.2f", first,
                  played, won, played, played ? stars / played : 0.0);
    return b;
}

}  // namespace

// Checks the assets and output files before the long run, plays, then prints the table and writes
// the report and chart. A balance run returns 0 when no seed failed, even if days were lost; a
// single campaign returns 0 only when it was won.
int RunCampaignCommand(const Options& o) {
    SetLogVerbose(o.verbose);
    const std::string assets = campaign::LoadGameFacts(o.assetDir);
    CheckOutput(o.reportFile, "--report");
    CheckOutput(o.chartFile, "--chart");
    WorkDir work;
    Progress progress;
    std::vector<json> campaigns;
    int jobs = 1;
    if (o.balance) {
        // hardware_concurrency may return 0 when the count is unknown, hence the floor of 1. The
        // next line caps the jobs at the seeds: 16 jobs for 5 seeds become 5.
        jobs = o.jobs > 0 ? o.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
        jobs = std::min(jobs, o.seeds);
        campaigns = ManyCampaigns(o, work.path(), jobs, progress);
    } else {
        campaigns.push_back(OneCampaign(o, work.path(), progress));
    }
    // Wiped before the table is printed, so that the two do not share a terminal line.
    progress.Clear();
    const double wall = progress.Seconds();

    const json rows = campaign::SummarizeDays(campaigns, o.campaignFirst, o.campaignLast);
    const std::string title = Title(o);
    bool allPlayed = true, allWon = true;
    json seeds = json::array();
    for (const json& c : campaigns) {
        // Every result must have "seed", failed ones included: reading a missing key from a const
        // json object is not allowed.
        seeds.push_back(c["seed"]);
        allPlayed = allPlayed && !c.contains("failed");
        allWon = allWon && c.value("won", false);
    }
    const std::string totals = Totals(rows);
    // A report sent to standard output takes the table's place there, so that the output stays
    // valid JSON. The summary and failures go to standard error for the same reason.
    if (o.reportFile != "-") {
        WriteText("-", campaign::FormatTable(rows, title) + totals + "\n", "the table");
    }
    std::fprintf(stderr, "%s: %d days on %zu seed%s played in %.0f s (%d process%s at a time)\n",
                 o.balance ? "balance" : "campaign", o.campaignLast - o.campaignFirst + 1, campaigns.size(),
                 campaigns.size() == 1 ? "" : "s", wall, jobs, jobs == 1 ? "" : "es");
    for (const json& c : campaigns)
        if (c.contains("failed"))
            std::fprintf(stderr, "seed %s: %s\n", c["seed"].dump().c_str(),
                         c["failed"].get<std::string>().c_str());

    if (!o.reportFile.empty()) {
        json report = {{"mode", o.balance ? "balance" : "campaign"},
                       {"first", o.campaignFirst},
                       {"last", o.campaignLast},
                       {"seeds", seeds},
                       {"won", allWon},
                       {"wallSeconds", std::round(wall * 10) / 10},
                       {"jobs", jobs},
                       {"table", rows},
                       {"campaigns", campaigns}};
        WriteText(o.reportFile, report.dump(2) + "\n", "--report");
    }
    if (!o.chartFile.empty()) campaign::DrawChart(rows, title, o.chartFile, assets);
    if (o.balance) return allPlayed ? 0 : 1;
    return allWon ? 0 : 1;
}

}  // namespace ls
