#pragma once
// The analytics client: progress events with one integer parameter. This build keeps them on the
// player's machine: each event is appended as one JSON line to analytics.jsonl in the data folder
// of the saved-settings store,
//
//   {"event":"open_level_one","params":{"open_level_one":1},"time":"2026-12-25T20:41:07Z"}
//
// and kept in memory for the run. A file that cannot be written logs one ANALYTICS warning and the
// game goes on; the events of the run are still listed by Logged(). Without a data folder (a
// memory-only store) nothing is written.
#include <string>
#include <vector>

namespace ls {

class AnalyticsClient {
  public:
    struct Event {
        std::string name;
        std::string paramName;
        int value = 0;
    };

    /// The program's client.
    static AnalyticsClient& Get();

    /// Records the event; appends it to the log file when there is a data folder.
    void LogEvent(const std::string& name, const std::string& paramName, int value);
    /// The events logged in this run, in order.
    const std::vector<Event>& Logged() const { return logged_; }
    /// How many times `name` was logged in this run.
    int Count(const std::string& name) const;
    /// Forgets the events of the run (the file is left alone); tests start from here.
    void Clear() { logged_.clear(); }

    /// The log file in `dir` ("" when dir is "").
    static std::string FilePath(const std::string& dir);
    static constexpr const char* kFileName = "analytics.jsonl";

  private:
    std::vector<Event> logged_;
};

}  // namespace ls
