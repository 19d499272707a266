#pragma once
// The balance table as a picture, drawn with the game's own renderer off-screen: the win rate and
// the stars of every day as bars, red and dark days marked.
#include <nlohmann/json.hpp>
#include <string>

namespace ls::campaign {

/// Draws the rows of SummarizeDays under `title` and writes them to `file` as a 1920 x 1080 PNG,
/// with the fonts of the asset folder `assetDir`. Throws ContentError when it cannot.
void DrawChart(const nlohmann::json& rows, const std::string& title, const std::string& file,
               const std::string& assetDir);

}  // namespace ls::campaign
