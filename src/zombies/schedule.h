#pragma once
// Spawn schedules of the sixty levels: the data the wave spawner plays back.
//
// A level's schedule is a list of entries. Each entry waits its own delay and then spawns one zombie
// of its kind at its spawn point. All entries start together when the spawner starts, so the list is
// a timeline, not a queue. "Start order" is the list order: the order in which the spawner starts the
// entries' routines (level 1 starts them `startDelay` seconds after the spawner, the others at once).
// Entries due at the same moment fire in start order, so the fire order is by spawn time, ties in
// start order; that order decides which template a repeat entry copies.
//
// Data: assets/data/schedules/level_<N>.json, one file per level:
//   { "version": 1, "level": 13, "startDelay": 0,            (startDelay optional, seconds)
//     "entries": [ {"kind": 2, "point": 1, "delay": 2}, ... ] }  (start order)
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace ls {

/// The spawner has 86 entry routines, so no level may have more entries.
inline constexpr int kMaxScheduleEntries = 86;

/// One timed spawn.
struct ScheduleEntry {
    int kind = 1;       ///< 1..32 names a zombie template; 33, 35, 37, 39, 41, 43 repeat the previous one
    int point = 1;      ///< spawn point, 1..10 (1..6 on the survival levels 51..60)
    float delay = 0.f;  ///< seconds of scaled game time from the entry's start to its spawn
};

/// A level's whole schedule, as loaded and validated.
struct LevelSchedule {
    int level = 0;                       ///< 1..60
    float startDelay = 0.f;              ///< seconds from the spawner's start to the entries' start
    std::vector<ScheduleEntry> entries;  ///< in start order
    std::string file;                    ///< where it was read from, for messages
};

// --- Loading ----------------------------------------------------------------------------------

/// Sets the asset root (the folder holding data/schedules/). Defaults to LS_SOURCE_ASSET_DIR.
void SetScheduleAssetDir(const std::string& assetDir);
/// The asset root in use.
const std::string& ScheduleAssetDir();
/// Path of a level's file under the current asset root: <root>/data/schedules/level_<level>.json.
std::string SchedulePath(int level);

/// Whether a level has a schedule: the house days and the sewer and forest levels.
bool HasSchedule(int level);
/// Reads and validates level_<level>.json under the asset root. Throws ContentError for a level
/// outside 1..60, a missing file or bad content (the message names file, level and entry).
LevelSchedule LoadSchedule(int level);
/// Reads and validates one file that must hold `level`'s schedule. Throws ContentError.
LevelSchedule LoadScheduleFile(const std::string& path, int level);
/// Reads every scheduled level from `dir` (a folder of level_<N>.json), in level order.
std::vector<LevelSchedule> LoadSchedules(const std::string& dir);
/// Validates JSON text of `level`'s schedule; `file` is only used in messages. Throws ContentError.
LevelSchedule ParseSchedule(std::string_view text, const std::string& file, int level);

// --- Kinds -------------------------------------------------------------------------------------

/// Kinds 1..32: the entry spawns that kind's template.
bool IsTemplateKind(int kind);
/// Kinds 33, 35, 37, 39, 41, 43: the entry spawns a copy of the spawner's previous template.
bool IsRepeatKind(int kind);
/// A template kind or a repeat kind: the kinds a schedule may hold.
bool IsKnownKind(int kind);
/// Kinds 3, 6, 9, 11, 14, 16, 18, 20, 22, 25.
bool IsBossKind(int kind);
/// Highest spawn point a level's entries may use: the spawn points of its world.
int MaxSpawnPoint(int level);

// --- Derived facts -----------------------------------------------------------------------------

/// Zombies to kill to win: the entry count on levels 1..50; 0 on the survival levels, won by time.
int KillTarget(const LevelSchedule& schedule);
/// Seconds from the spawner's start to entry `index`'s spawn (startDelay + delay).
float SpawnTime(const LevelSchedule& schedule, std::size_t index);
/// Entry indices in the order they fire: by spawn time, ties in start order.
std::vector<std::size_t> FireOrder(const LevelSchedule& schedule);
/// Per entry (start order), the template kind it spawns once repeats are resolved in fire order;
/// 0 for a repeat that fires before any template kind (validation rejects such files).
std::vector<int> SpawnedKinds(const LevelSchedule& schedule);
/// Index of the boss entry, or -1 when the level has none.
int BossEntry(const LevelSchedule& schedule);

// --- Printing ----------------------------------------------------------------------------------

/// The entries as kind:point:delay in start order, space-separated on one line, delays printed in
/// their shortest form (2, 2.1). The delays are the entries' own; startDelay is not added.
std::string FormatSchedule(const LevelSchedule& schedule);

}  // namespace ls
