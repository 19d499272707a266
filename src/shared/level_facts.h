#pragma once
// The level facts, read from assets/data/levels.json and from nowhere else: which level numbers
// are house days, sewer and forest levels and the second series; the red, dark and final days;
// the kill targets and coin prizes of the house days; the survival times of the sewer and forest
// levels; the spawn points of each world. A level number is the build index of its scene (0 the
// main menu).
//
//   if (levels::IsDarkDay(level)) HideBars();
//   timeGame = levels::SurvivalTimeOf(level);   // 0 where the level has none
#include <string>

namespace ls::levels {

enum class World { None, House, Sewer, Forest, SecondSeries };

/// Reads the facts from a file and uses them from now on. Throws ContentError naming the file,
/// the row and the field (a bad range, a house day without its kill target, a level twice...).
void LoadLevelFacts(const std::string& path);
/// The file the facts were read from (read from DataPath("levels.json") on first use).
const std::string& LevelFactsFile();

/// The world a level number belongs to; None for the menu and unused numbers.
World WorldOf(int level);
/// First and last level number of a world (0 for None).
int FirstLevel(World world);
int LastLevel(World world);

bool IsHouseLevel(int level);
bool IsSewerLevel(int level);
bool IsForestLevel(int level);
/// Sewer and forest levels, won by holding out.
bool IsSurvivalLevel(int level);
/// The second run of the house days.
bool IsSecondSeries(int level);
/// The house day a level plays: itself for a house day, its day for the second series; else 0.
int HouseDayOf(int level);

/// Red days: a boss comes last.
bool IsRedDay(int level);
/// Dark days: a power outage.
bool IsDarkDay(int level);
/// The final day, won by the finale.
bool IsFinalDay(int level);
int FinalDay();

/// Zombies to kill on a house day (equal to its schedule's entry count); 0 elsewhere.
int KillTargetOf(int level);
/// The most coins a house day can pay (kills and quests); 0 elsewhere.
int CoinPrizeOf(int level);
/// Survival time of a sewer or forest level in seconds; 0 elsewhere.
float SurvivalTimeOf(int level);
/// The survival timer before the fight sets the level's own time, seconds.
double SurvivalTimerAtStart();
/// Spawn points of the level's world (0 where there are none).
int SpawnPointsOf(int level);

}  // namespace ls::levels
