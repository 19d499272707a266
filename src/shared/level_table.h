#pragma once
// Level numbers and the per-level constants of the level run: kill targets and coin prizes of
// the house days, survival times of the sewer and forest levels, and the saved-key names of stars.
//
// A level number is the build index of its scene: 0 the main menu, 1..50 the house days,
// 51..55 the sewer, 56..60 the dark forest.
#include <string>

namespace ls::levels {

inline constexpr int kFirstHouseLevel = 1;
inline constexpr int kLastHouseLevel = 50;
inline constexpr int kFinaleLevel = 50;
inline constexpr int kLastSewerLevel = 55;
inline constexpr int kLastSurvivalLevel = 60;
/// Survival timer before the fight's start sets the level's own time, seconds.
inline constexpr double kDefaultSurvivalTime = 1200000.0;

/// Levels 1..50.
inline bool IsHouseLevel(int level) {
    return level >= kFirstHouseLevel && level <= kLastHouseLevel;
}
/// Levels 51..60 (sewer and forest).
inline bool IsSurvivalLevel(int level) {
    return level > kLastHouseLevel && level <= kLastSurvivalLevel;
}
/// Levels 51..55.
inline bool IsSewerLevel(int level) {
    return level > kLastHouseLevel && level <= kLastSewerLevel;
}
/// Levels 56..60.
inline bool IsForestLevel(int level) {
    return level > kLastSewerLevel && level <= kLastSurvivalLevel;
}

/// Zombies to kill on a house level (equal to its schedule's entry count); 0 elsewhere.
int KillTargetOf(int level);
/// The most coins a house level can pay (kills and quests); 0 elsewhere.
int CoinPrizeOf(int level);
/// Survival time of levels 51..60 in seconds; 0 elsewhere.
float SurvivalTimeOf(int level);
/// Saved key of a level's best stars: "LevelFood" + level number ("LevelFood12").
std::string LevelFoodKey(int level);

/// Stars for `earned` coins of a `prize`, 0..3: 3 from the full prize up, 1 up to a third of it,
/// 2 in between (and at exactly two thirds); nothing earned gives 0.
int StarsFor(int earned, int prize);

/// A number as the counters show it: plain decimal, no exponent, no trailing zeros (1200000,
/// 12.5).
std::string PlainNumber(double value);

}  // namespace ls::levels
