#pragma once
// The balance table: the campaigns of several seeds summed up per day.
//
// One row per day: how many seeds won it at the first attempt and at all, the stars (min, median,
// max, mean), the coins earned against the day's prize and what the kills alone can pay against
// it (some prizes count quest coins), the time to win, the health left, the longest stretch with
// no zombie in view, what was bought and what did the damage (per seed, over all attempts).
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace ls::campaign {

/// The rows of the table, one per day in `first`..`last`, from campaigns as PlayCampaign gives
/// them (a campaign that failed may be missing days).
nlohmann::json SummarizeDays(const std::vector<nlohmann::json>& campaigns, int first, int last);

/// The table as text, one line per day under a header (`title` on the first line).
std::string FormatTable(const nlohmann::json& rows, const std::string& title);

}  // namespace ls::campaign
