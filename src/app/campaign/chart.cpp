/*
 * Draws a 1920 by 1080 PNG from an array of day rows, with win-rate bars above and star bars
 * below, one column per day. DrawChart lays down the title, the legend and both Panel backgrounds
 * before the bars, because later drawing covers earlier drawing. Panel and DrawChart each work out
 * the column width with the same formula, and shading, bars and labels line up only while the two
 * agree. Y grows downwards, so a value's height is subtracted from its panel's bottom edge.
 */
#include "app/campaign/chart.h"

#include <algorithm>
#include <cstdio>

#include "platform/core/log.h"
#include "platform/render/renderer.h"
#include "shared/level_table.h"

namespace ls::campaign {
namespace {

using nlohmann::json;

// Splits 0xRRGGBB into channels from 0 to 1: the red of 0xf2b53a is 0xf2 = 242, and 242 / 255 is
// about 0.95.
constexpr Color Hex(uint32_t rgb, float a = 1) {
    return {((rgb >> 16) & 0xff) / 255.0f, ((rgb >> 8) & 0xff) / 255.0f, (rgb & 0xff) / 255.0f, a};
}

const Color kBack = Hex(0x15181f);
const Color kPanel = Hex(0x20252f);
const Color kGrid = Hex(0x3a4150);
const Color kText = Hex(0xe8e2d6);
const Color kDim = Hex(0x9aa3b2);
// The two day shades are translucent, so the panel colour shows through them.
const Color kRedDay = Hex(0x7a1f1f, 0.55f);
const Color kDarkDay = Hex(0x283a78, 0.6f);
const Color kRedLabel = Hex(0xff6a5a);
const Color kDarkLabel = Hex(0x8fb0ff);
const Color kWinFirst = Hex(0x4cc36a);
const Color kWonLater = Hex(0x2c6a3c);
const Color kStars = Hex(0xf2b53a);
const Color kWhisker = Hex(0xfff1c8);
const Color kCap = Hex(0x5ad2e6);

// Pixels on the canvas. The days share the 1780 between the edges, so 50 days get 35.6 each; the
// left margin holds the grid labels.
constexpr float kLeft = 110, kRight = 1890;
constexpr float kWinTop = 205, kWinBottom = 500;
// The star panel's heading starts 78 above it, at 547, which clears the upper panel's day marks
// ending at 500 + 3 + 12 = 515.
constexpr float kStarTop = 625, kStarBottom = 920;
constexpr float kMark = 12;  // height of the red and dark day marks under each panel

// A panel behind a chart: its area, the day columns marked red or dark, the grid lines and
// their labels (`steps` + 1 lines from 0 to `top`).
void Panel(Renderer& r, const json& rows, float y0, float y1, int steps, float top, const char* unit,
           const std::string& name) {
    r.FillRect({kLeft, y0, kRight - kLeft, y1 - y0}, kPanel);
    // The floor of 1 avoids a division by zero when there are no rows.
    const float col = (kRight - kLeft) / std::max<size_t>(rows.size(), 1);
    for (size_t i = 0; i < rows.size(); ++i) {
        const Rect c{kLeft + i * col, y0, col, y1 - y0};
        if (rows[i].value("red", false)) r.FillRect(c, kRedDay);
        if (rows[i].value("dark", false)) r.FillRect(c, kDarkDay);
    }
    for (int s = 0; s <= steps; ++s) {
        // Lines are counted from the bottom up: in the win panel, s = 1 of 4 lies at 500 - 295 / 4
        // = 426.25 and is labelled 25%.
        const float y = y1 - (y1 - y0) * s / steps;
        r.FillRect({kLeft, y - 1, kRight - kLeft, 2}, kGrid);
        char label[32];
        std::snprintf(label, sizeof label, "%g%s", top * s / steps, unit);
        r.DrawText(label, "Default", 24, {0, y - 16, kLeft - 12, 32}, TextAlign::Right, kDim, false);
    }
    // Red and dark days again as a band under the panel, where the bars do not cover them.
    for (size_t i = 0; i < rows.size(); ++i) {
        // One pixel is left free on either side so that neighbouring marks stay apart. These
        // colours are opaque, so a day that is both red and dark shows the dark mark.
        const Rect m{kLeft + i * col + 1, y1 + 3, col - 2, kMark};
        if (rows[i].value("red", false)) r.FillRect(m, kRedLabel);
        if (rows[i].value("dark", false)) r.FillRect(m, kDarkLabel);
    }
    r.DrawText(name, "Bold", 30, {kLeft, y0 - 78, 1200, 40}, TextAlign::Left, kText, false);
}

// One small coloured box and its label in the legend; returns the x after it.
float Legend(Renderer& r, float x, float y, Color c, const std::string& label) {
    r.DrawBox({x, y + 6, 26, 26}, {c, c, false, 5, Hex(0xffffff, 0.5f), 1.5f});
    const Vec2 size = r.MeasureText(label, "Default", 22);
    r.DrawText(label, "Default", 22, {x + 34, y, size.x + 4, 38}, TextAlign::Left, kText, false);
    // The advance is 34 for the box and its gap, the measured text, then 30 of space, so a
    // reworded label shifts the entries after it by itself.
    return x + 34 + size.x + 30;
}

}  // namespace

void DrawChart(const json& rows, const std::string& title, const std::string& file,
               const std::string& assetDir) {
    SetRenderAssetDirectory(assetDir);
    std::unique_ptr<Renderer> r = Renderer::CreateOffscreen(1920, 1080);
    if (!r) throw ContentError("--chart: cannot create the off-screen renderer");
    r->BeginFrame(kBack);
    r->DrawText(title, "Title", 46, {kLeft, 18, 1500, 60}, TextAlign::Left, kText, false);
    float x = kLeft;
    x = Legend(*r, x, 78, kWinFirst, "won at the first attempt");
    // The 3 repeats kAttempts from campaign.h, so the two have to change together.
    x = Legend(*r, x, 78, kWonLater, "won within 3 tries");
    x = Legend(*r, x, 78, kStars, "stars: mean, line min to max");
    x = Legend(*r, x, 78, kCap, "most stars the kills can pay");
    x = Legend(*r, x, 78, kRedLabel, "red day");
    Legend(*r, x, 78, kDarkLabel, "dark day");

    Panel(*r, rows, kWinTop, kWinBottom, 4, 100, "%", "Win rate per day");
    // The scale's top of 3 has to match the division by 3 that places the star bars and the cap
    // line.
    Panel(*r, rows, kStarTop, kStarBottom, 3, 3, "", "Stars per day");

    const float col = (kRight - kLeft) / std::max<size_t>(rows.size(), 1);
    // With 50 days a column is 35.6 wide, the bar about 22 and the value text 17.8. The clamps
    // keep bars visible on long charts and stop them from swelling on short ones.
    const float bar = std::clamp(col * 0.62f, 2.0f, 60.0f);
    const float valueSize = std::clamp(col * 0.5f, 12.0f, 22.0f);  // labels over the bars fit the column
    for (size_t i = 0; i < rows.size(); ++i) {
        const json& row = rows[i];
        const float cx = kLeft + (i + 0.5f) * col;
        const int n = row.value("seeds", 0);
        const float h = kWinBottom - kWinTop;
        // A day without seeds has no rate to show, and the check keeps n from dividing by zero.
        if (n > 0) {
            const float won = static_cast<float>(row.value("won", 0)) / n;
            const float first = static_cast<float>(row.value("winsFirst", 0)) / n;
            // Both bars start at the bottom, the first-attempt one on top, so the dark part left
            // showing is the share won later. With 5 seeds, 4 won and 3 at once, the bars are 236
            // and 177 high.
            r->FillRect({cx - bar / 2, kWinBottom - h * won, bar, h * won}, kWonLater);
            r->FillRect({cx - bar / 2, kWinBottom - h * first, bar, h * first}, kWinFirst);
            // The seeds won at the first attempt, over the bar.
            r->DrawText(std::to_string(row.value("winsFirst", 0)), "Default", valueSize,
                        {cx - col / 2, kWinBottom - h * won - valueSize - 6, col, valueSize + 4},
                        TextAlign::Bottom, kText, false);
        }
        // Each row needs a "stars" key, because reading an absent key from a const json is
        // undefined. A value that is not an object, such as null, leaves the star bar out.
        const json& s = row["stars"];
        if (s.is_object()) {
            const float sh = kStarBottom - kStarTop;
            // Maps 0 to 3 stars onto the panel's height: 2 stars lie at 920 - 295 * 2 / 3, about
            // 723.
            auto y = [&](const char* k) { return kStarBottom - sh * s[k].get<float>() / 3; };
            r->FillRect({cx - bar / 2, y("mean"), bar, kStarBottom - y("mean")}, kStars);
            // The maximum has the smaller y, so it is the top of the line. The extra pixel keeps
            // the height above zero when min and max are equal.
            r->FillRect({cx - 2, y("max"), 4, y("min") - y("max") + 1}, kWhisker);
            r->FillRect({cx - bar / 4, y("min") - 2, bar / 2, 4}, kWhisker);
            r->FillRect({cx - bar / 4, y("max") - 2, bar / 2, 4}, kWhisker);
            char mean[16];
            std::snprintf(mean, sizeof mean, "%.1f", s["mean"].get<double>());
            r->DrawText(mean, "Default", valueSize * 0.85f,
                        {cx - col / 2 - 4, y("max") - valueSize - 6, col + 8, valueSize + 2},
                        TextAlign::Bottom, kText, false);
        }
        // Some prizes count quest coins: the stars the kills alone can pay, as a line across the column.
        if (row.contains("prize") && row.contains("killPay")) {
            const int cap = levels::StarsFor(row["killPay"].get<int>(), row["prize"].get<int>());
            const float y = kStarBottom - (kStarBottom - kStarTop) * cap / 3.0f;
            // Drawn after the star bar, so the line stays visible where the bar reaches higher.
            r->FillRect({cx - col / 2 + 2, y - 2, col - 4, 4}, kCap);
        }
        // Red is tested first and wins for a day that is both.
        const Color label = row.value("red", false)    ? kRedLabel
                            : row.value("dark", false) ? kDarkLabel
                                                       : kText;
        const std::string day = std::to_string(row.value("day", 0));
        // From 61 days on a column is under 30 pixels wide, so the day numbers get smaller type.
        r->DrawText(day, "Bold", rows.size() > 60 ? 14.0f : 22.0f,
                    {cx - col / 2 - 4, kStarBottom + kMark + 8, col + 8, 30}, TextAlign::Top, label, false);
    }
    r->DrawText("day", "Default", 24, {0, kStarBottom + kMark + 8, kLeft - 12, 30}, TextAlign::Right, kDim,
                false);
    r->DrawText(
        "Numbers over the bars: seeds that won at the first attempt; mean stars. Red and dark days are "
        "shaded and marked.",
        "Default", 24, {kLeft, kStarBottom + kMark + 60, 1700, 40}, TextAlign::Left, kDim, false);
    // The picture is saved while the frame is still open, and the result is kept so that EndFrame
    // runs before a failure is thrown.
    const bool ok = r->SavePNG(file);
    r->EndFrame();
    if (!ok) throw ContentError("--chart: cannot write '" + file + "'");
}

}  // namespace ls::campaign
