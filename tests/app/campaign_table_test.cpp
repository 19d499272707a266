// The balance table from campaigns of several seeds: first-attempt wins, retries, stars, coins
// against the prize, time, health, purchases and damage per seed; as text and as a picture.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "app/campaign/chart.h"
#include "app/campaign/day_table.h"
#include "platform/core/math.h"

using namespace ls;
using nlohmann::json;
namespace fs = std::filesystem;

namespace {

json Attempt(const char* outcome, int stars, int coins, double at, int health, json bought, json damage) {
    return {{"outcome", outcome},     {"stars", stars},   {"coinsEarned", coins}, {"outcomeAt", at},
            {"playerHealth", health}, {"bought", bought}, {"damageBy", damage}};
}

json Day(int day, bool red, std::vector<json> attempts) {
    bool won = false;
    for (const json& a : attempts) won = won || a["outcome"] == "victory";
    return {{"day", day},
            {"red", red},
            {"dark", false},
            {"prize", 175},
            {"killPay", 175},
            {"won", won},
            {"wonFirst", attempts[0]["outcome"] == "victory"},
            {"attempts", attempts}};
}

// Three seeds on day 5: won at once with 3 stars; lost, then won with 2; lost three times.
std::vector<json> ThreeSeeds() {
    const json none = json::object();
    return {
        {{"seed", 1},
         {"days",
          {Day(5, true, {Attempt("victory", 3, 175, 80, 90, {{"Revolver", 2}}, {{"zombieStandart", 10}})})}}},
        {{"seed", 2},
         {"days",
          {Day(5, true,
               {Attempt("defeat", 0, 30, 40, 0, {{"Revolver", 1}}, {{"zombieStandart", 100}}),
                Attempt("victory", 2, 120, 100, 40, {{"Byta", 1}}, {{"zombieBoxer", 60}})})}}},
        {{"seed", 3},
         {"days",
          {Day(5, true,
               {Attempt("defeat", 0, 0, 30, 0, none, {{"zombieBoxer", 100}}),
                Attempt("defeat", 0, 0, 30, 0, none, {{"zombieBoxer", 100}}),
                {{"outcome", "failed"}, {"failed", "the run ended with signal 11"}}})}}},
    };
}

TEST(CampaignTable, RowsSumTheSeedsUp) {
    const json rows = campaign::SummarizeDays(ThreeSeeds(), 5, 6);
    ASSERT_EQ(rows.size(), 2u);
    const json& r = rows[0];
    EXPECT_EQ(r["day"], 5);
    EXPECT_EQ(r["red"], true);
    EXPECT_EQ(r["seeds"], 3);
    EXPECT_EQ(r["winsFirst"], 1);
    EXPECT_DOUBLE_EQ(r["winRate"].get<double>(), 0.333);
    EXPECT_EQ(r["won"], 2);
    EXPECT_EQ(r["attempts"], 6);
    EXPECT_EQ(r["failed"], 1);
    // Stars of the deciding attempt: 3, 2 and 0 for the day never won.
    EXPECT_EQ(r["stars"], json({{"min", 0.0}, {"median", 2.0}, {"max", 3.0}, {"mean", 1.67}}));
    // Coins of the deciding attempts (175, 120; the failed run has none); time and health of the wins.
    EXPECT_EQ(r["coinsEarned"]["median"], 147.5);
    EXPECT_EQ(r["timeToWin"]["median"], 90.0);
    EXPECT_EQ(r["healthLeft"]["min"], 40.0);
    EXPECT_TRUE(r["quietLongestS"].is_null()) << "no day report had it";
    EXPECT_EQ(r["prize"], 175);
    EXPECT_EQ(r["killPay"], 175);
    // Purchases and damage over all attempts, per seed.
    EXPECT_EQ(r["bought"], json({{"Byta", 0.3}, {"Revolver", 1.0}}));
    EXPECT_EQ(r["damageBy"], json({{"zombieBoxer", 86.7}, {"zombieStandart", 36.7}}));
    // A day no campaign reached has a row of nothing.
    EXPECT_EQ(rows[1]["seeds"], 0);
    EXPECT_TRUE(rows[1]["stars"].is_null());

    const std::string text = campaign::FormatTable(rows, "Days 5-6, 3 seeds");
    EXPECT_EQ(text.rfind("Days 5-6, 3 seeds\n", 0), 0u) << text;
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 4) << text;
    const std::string line = text.substr(text.find("\n5 red"));
    for (const char* part : {"1/3", "2/3", "0/2/3", "1.7", "147.5/175", "175/175", "Revolver 1, Byta 0.3",
                             "Boxer 86.7, Standart 36.7", "(1 runs failed)"})
        EXPECT_NE(line.find(part), std::string::npos) << part << " in\n" << text;
}

TEST(CampaignTable, ChartDrawsBarsAndMarksRedDays) {
    std::vector<json> campaigns = ThreeSeeds();
    const json rows = campaign::SummarizeDays(campaigns, 1, 10);
    const fs::path file = fs::temp_directory_path() / ("ls_chart_" + std::to_string(::getpid()) + ".png");
    campaign::DrawChart(rows, "Days 1-10", file.string(), LS_SOURCE_ASSET_DIR);
    SDL_Surface* s = IMG_Load(file.string().c_str());
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->w, 1920);
    EXPECT_EQ(s->h, 1080);
    auto at = [s](int x, int y) {
        auto* p = static_cast<const uint8_t*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
        uint32_t v = 0;
        std::memcpy(&v, p, s->format->BytesPerPixel);
        uint8_t r, g, b, a;
        SDL_GetRGBA(v, s->format, &r, &g, &b, &a);
        return Color{r / 255.f, g / 255.f, b / 255.f, 1};
    };
    // Ten columns from x 110 to 1890: day 5 is the fifth. Its win-rate panel is shaded red above
    // the bars, its bar green at the bottom (a third won at once); day 4 was not played.
    const int day5 = static_cast<int>(110 + 4.5f * 178), day4 = static_cast<int>(110 + 3.5f * 178);
    const Color shade = at(day5 - 80, 260), plain = at(day4 - 80, 260);
    EXPECT_GT(shade.r, plain.r + 0.1f) << "red day not shaded";
    const Color bar = at(day5, 490);
    EXPECT_GT(bar.g, 0.6f);
    EXPECT_GT(bar.g, bar.r + 0.2f) << "no green bar on day 5";
    // and marked by a red band under the panel.
    const Color band = at(day5, 508), noBand = at(day4, 508);
    EXPECT_GT(band.r, 0.9f);
    EXPECT_LT(noBand.r, 0.3f);
    // Its star bar (mean 1.67 of 3) is gold halfway up the stars panel.
    const Color star = at(day5 - 10, 900);
    EXPECT_GT(star.r, 0.8f);
    EXPECT_GT(star.g, 0.55f);
    EXPECT_LT(star.b, 0.4f);
    SDL_FreeSurface(s);
    fs::remove(file);
}

}  // namespace
