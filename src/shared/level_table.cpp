#include "shared/level_table.h"

#include <cmath>
#include <cstdio>

namespace ls::levels {
namespace {

// Index 0 is day 1. Each kill target is the entry count of that day's spawn schedule.
constexpr int kKillTargets[50] = {
    2,  3,  5,  6,  6,  6,  8,  8,  11, 12,  // 1-10
    8,  10, 12, 14, 15, 12, 14, 16, 18, 19,  // 11-20
    16, 18, 20, 22, 23, 20, 22, 24, 26, 27,  // 21-30
    24, 26, 28, 30, 31, 28, 30, 32, 34, 35,  // 31-40
    32, 34, 36, 38, 39, 36, 38, 40, 42, 43,  // 41-50
};
// 15 coins per ordinary zombie, 100 per boss, plus the day's quest rewards.
constexpr int kCoinPrizes[50] = {
    30,  45,  75,  90,  175, 90,  170, 120, 165, 265,  // 1-10
    220, 200, 230, 210, 360, 180, 210, 290, 270, 420,  // 11-20
    290, 270, 315, 380, 430, 350, 380, 360, 440, 490,  // 21-30
    410, 455, 520, 500, 550, 470, 450, 530, 560, 660,  // 31-40
    630, 660, 690, 670, 720, 590, 720, 700, 730, 830,  // 41-50
};
// Levels 51..60: the sewer and the forest each run 120 to 160 s.
constexpr float kSurvivalTimes[10] = {120, 130, 140, 150, 160, 120, 130, 140, 150, 160};

}  // namespace

int KillTargetOf(int level) {
    return IsHouseLevel(level) ? kKillTargets[level - 1] : 0;
}

int CoinPrizeOf(int level) {
    return IsHouseLevel(level) ? kCoinPrizes[level - 1] : 0;
}

float SurvivalTimeOf(int level) {
    return IsSurvivalLevel(level) ? kSurvivalTimes[level - 51] : 0.0f;
}

std::string LevelFoodKey(int level) {
    return "LevelFood" + std::to_string(level);
}

int StarsFor(int earned, int prize) {
    // Later rules override earlier ones.
    int stars = 0;
    // The full prize (or more) is three stars. Dividing earned by prize and asking for exactly 1
    // would drop to nothing at twice the prize, so compare instead.
    if (prize != 0 && earned >= prize) stars = 3;
    if (earned >= 1 && earned <= prize / 3) stars = 1;
    if (earned > 0 && ((earned < prize && earned > prize / 3) || earned == (2 * prize) / 3)) stars = 2;
    return stars;
}

std::string PlainNumber(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return buf;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", value);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace ls::levels
