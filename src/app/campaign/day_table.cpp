/*
 * Turns the campaigns' JSON results into one row per day, and those rows into a text table.
 * SummarizeDays gathers each day's entries across the campaigns, adds up purchases and damage over
 * all attempts, and takes stars, coins and times from the one attempt that decided the day.
 * FormatTable only reads the rows, so it relies on the keys SummarizeDays writes and shows "-"
 * where a spread is null or a day's facts are absent.
 */
#include "app/campaign/day_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <utility>

namespace ls::campaign {
namespace {

using nlohmann::json;

// v rounded to 1/per (per 10: one decimal).
double Round(double v, double per) {
    return std::round(v * per) / per;
}

// {"min", "median", "max", "mean"} of the numbers; null when there are none.
json Spread(std::vector<double> v) {
    // Null rather than zeros, so that "no data" stays distinct from a real 0 in the report and the
    // table.
    if (v.empty()) return nullptr;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    // An even count takes the mean of the two middle values: 1, 2, 3, 5 gives 2.5. Only the mean
    // is rounded.
    const double median = n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    double sum = 0;
    for (double x : v) sum += x;
    return {{"min", v.front()}, {"median", median}, {"max", v.back()}, {"mean", Round(sum / n, 100)}};
}

// Adds an object of counts (item -> n) into sums.
void AddCounts(std::map<std::string, double>& sums, const json& counts) {
    // An attempt without these counts arrives as null and adds nothing.
    if (!counts.is_object()) return;
    for (auto& [k, v] : counts.items())
        if (v.is_number()) sums[k] += v.get<double>();
}

// The sums per seed, as an object.
json PerSeed(const std::map<std::string, double>& sums, size_t seeds) {
    // `seeds` must not be 0. The divisor is seeds, not attempts, so retries raise the figure: 3
    // items bought over 2 seeds give 1.5.
    json out = json::object();
    for (auto& [k, v] : sums) out[k] = Round(v / static_cast<double>(seeds), 10);
    return out;
}

// The attempt that decides the day: the winning one, else the last.
const json& Deciding(const json& day) {
    // The result refers into `day`, which must outlive it. `attempts` must not be empty, or back()
    // would be undefined; SummarizeDays filters such days out.
    const json& attempts = day["attempts"];
    for (const json& a : attempts)
        if (a.value("outcome", "") == "victory") return a;
    return attempts.back();
}

// Skips missing values, so a spread may cover fewer seeds than the row counts.
void AddNumber(std::vector<double>& v, const json& x) {
    if (x.is_number()) v.push_back(x.get<double>());
}

// Whole numbers lose the decimal: 3 gives "3", 2.5 gives "2.5", while 2.96 rounds to "3.0".
std::string Fmt(double v) {
    char b[32];
    if (v == std::floor(v))
        std::snprintf(b, sizeof b, "%.0f", v);
    else
        std::snprintf(b, sizeof b, "%.1f", v);
    return b;
}

std::string Field(const json& spread, const char* key) {
    return spread.is_object() ? Fmt(spread[key].get<double>()) : "-";
}

// "Revolver 2, Byta 1": the largest counts first, at most `most`, names shortened.
std::string Top(const json& counts, size_t most, bool shorten) {
    // Sorted by falling count, then by name, so that equal counts print in the same order on each
    // run.
    std::vector<std::pair<double, std::string>> v;
    for (auto& [k, x] : counts.items()) v.emplace_back(x.get<double>(), k);
    std::sort(v.begin(), v.end(),
              [](auto& a, auto& b) { return a.first != b.first ? a.first > b.first : a.second < b.second; });
    std::string out;
    for (size_t i = 0; i < v.size() && i < most; ++i) {
        std::string name = v[i].second;
        // The length check keeps a name that is just "zombie" from becoming empty.
        if (shorten && name.rfind("zombie", 0) == 0 && name.size() > 6) name = name.substr(6);
        out += (out.empty() ? "" : ", ") + name + " " + Fmt(v[i].first);
    }
    if (v.size() > most) out += ", ...";
    return out.empty() ? "-" : out;
}

}  // namespace

json SummarizeDays(const std::vector<json>& campaigns, int first, int last) {
    json rows = json::array();
    for (int day = first; day <= last; ++day) {
        // Pointers into `campaigns`, which stays unchanged here. A seed counts for a day only if
        // it made at least one attempt, so campaigns that ended early shrink the later rows' seed
        // count.
        std::vector<const json*> played;
        for (const json& c : campaigns)
            if (c.contains("days"))
                for (const json& d : c["days"])
                    if (d["day"] == day && !d["attempts"].empty()) played.push_back(&d);
        // Written even when nobody played the day. Such a row lacks "red", "dark", "prize" and
        // "killPay", which is why FormatTable looks them up with defaults.
        json row = {{"day", day}, {"seeds", played.size()}};
        int winsFirst = 0, won = 0, failed = 0, attempts = 0;
        std::vector<double> stars, coins, time, health, quiet;
        std::map<std::string, double> bought, damage;
        for (const json* d : played) {
            // These four are overwritten by each seed, so the last one's values stand for the day.
            row["red"] = (*d)["red"];
            row["dark"] = (*d)["dark"];
            row["prize"] = (*d)["prize"];
            row["killPay"] = (*d)["killPay"];
            winsFirst += (*d)["wonFirst"].get<bool>();
            won += (*d)["won"].get<bool>();
            // Purchases and damage count every attempt, lost ones too; the figures after this loop
            // come from the deciding attempt alone.
            for (const json& a : (*d)["attempts"]) {
                ++attempts;
                failed += a.value("outcome", "") == "failed";
                AddCounts(bought, a.value("bought", json()));
                AddCounts(damage, a.value("damageBy", json()));
            }
            const json& a = Deciding(*d);
            const bool victory = a.value("outcome", "") == "victory";
            // A lost day enters as 0 stars and pulls the mean down. Time and health are taken from
            // victories only, so their medians describe wins and are null when there are none.
            stars.push_back(victory ? a.value("stars", 0) : 0);
            AddNumber(coins, a.value("coinsEarned", json()));
            AddNumber(quiet, a.value("quietLongestS", json()));
            if (victory) {
                AddNumber(time, a.value("outcomeAt", json()));
                AddNumber(health, a.value("playerHealth", json()));
            }
        }
        const size_t n = played.size();
        row["winsFirst"] = winsFirst;
        // Share of first-attempt wins to three decimals: 5 of 6 gives 0.833. A day without seeds
        // gives 0 instead of dividing by zero.
        row["winRate"] = n ? Round(static_cast<double>(winsFirst) / n, 1000) : 0.0;
        row["won"] = won;
        row["attempts"] = attempts;
        row["failed"] = failed;
        row["stars"] = Spread(stars);
        row["coinsEarned"] = Spread(coins);
        row["timeToWin"] = Spread(time);
        row["healthLeft"] = Spread(health);
        row["quietLongestS"] = Spread(quiet);
        row["bought"] = n ? PerSeed(bought, n) : json::object();
        row["damageBy"] = n ? PerSeed(damage, n) : json::object();
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string FormatTable(const json& rows, const std::string& title) {
    std::string out = title + "\n";
    // snprintf cuts a row that is too long for this buffer instead of overrunning it.
    char line[512];
    std::snprintf(line, sizeof line, "%-8s %5s %5s %5s %-6s %5s %11s %11s %6s %6s %6s  %-40s %s\n", "day",
                  "win1", "won", "tries", "stars", "mean", "coins/prize", "kills/prize", "win s", "health",
                  "quiet", "bought (per seed)", "damage by (per seed)");
    out += line;
    for (const json& r : rows) {
        const int n = r["seeds"].get<int>();
        std::string day = std::to_string(r["day"].get<int>());
        if (r.value("red", false)) day += " red";
        if (r.value("dark", false)) day += " dark";
        const json& s = r["stars"];
        std::string stars =
            s.is_object() ? Field(s, "min") + "/" + Field(s, "median") + "/" + Field(s, "max") : "-";
        const std::string prize = r.contains("prize") ? std::to_string(r["prize"].get<int>()) : "-";
        // Median earned against the prize, such as "120/150".
        const std::string coins = Field(r["coinsEarned"], "median") + "/" + prize;
        const std::string kills =
            (r.contains("killPay") ? std::to_string(r["killPay"].get<int>()) : "-") + "/" + prize;
        // This format has no newline: the note on failed runs may still follow on the same line,
        // and a cut row still gets its line end.
        std::snprintf(line, sizeof line, "%-8s %5s %5s %5d %-6s %5s %11s %11s %6s %6s %6s  %-34s %s",
                      day.c_str(),
                      (std::to_string(r["winsFirst"].get<int>()) + "/" + std::to_string(n)).c_str(),
                      (std::to_string(r["won"].get<int>()) + "/" + std::to_string(n)).c_str(),
                      r["attempts"].get<int>(), stars.c_str(), Field(s, "mean").c_str(), coins.c_str(),
                      kills.c_str(), Field(r["timeToWin"], "median").c_str(),
                      Field(r["healthLeft"], "median").c_str(), Field(r["quietLongestS"], "median").c_str(),
                      Top(r["bought"], 4, false).c_str(), Top(r["damageBy"], 3, true).c_str());
        out += line;
        if (r["failed"].get<int>() > 0)
            out += "  (" + std::to_string(r["failed"].get<int>()) + " runs failed)";
        out += "\n";
    }
    return out;
}

}  // namespace ls::campaign
