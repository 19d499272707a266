#pragma once
// Every key of the saved-settings store, in one place. Code names a key only through these
// constants and functions, never as a literal of its own, so a typo cannot open a second key and
// the list below is complete: the new-game wipe, the menu's wipe and the check that every key the
// game writes is known all read it.
//
//   Settings::Get().SetInt(keys::kLevel, 12);
//   if (!s.HasKey(keys::LevelFood(2))) coinsCount = kFirstStartCoins;
//   s.SetInt(keys::Sache(3), 4);
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace ls::keys {

// --- level progress --------------------------------------------------------------------------
/// int: last house level started (1..50); deleted by a new game.
inline constexpr const char* kLevel = "Level";
/// int 0..3: best stars of a level; the key's existence means the level is open. "LevelFood12".
std::string LevelFood(int level);

// --- milestones (int, always 1; one analytics event each) ------------------------------------
inline constexpr const char* kFirstLevelPlayed = "FirstLevelPlayed";
inline constexpr const char* kSecondLevelPlayed = "SecondLevelPlayed";
inline constexpr const char* kThirdLevelPlayed = "ThirdLevelPlayed";
inline constexpr const char* kFourLevelPlayed = "FourLevelPlayed";
inline constexpr const char* kSixLevelPlayed = "SixLevelPlayed";
/// "LevelPlayed" + level: the milestones of levels 5, 7, 8, 15, 20, 25, 30, 35, 40, 45 and 50.
std::string LevelPlayed(int level);
/// The milestone key of a level ("FirstLevelPlayed" for 1, "LevelPlayed5" for 5), "" for a level
/// without one.
std::string MilestoneKey(int level);
/// The levels that have a milestone, ascending.
std::span<const int> MilestoneLevels();

// --- balances and banked resources -----------------------------------------------------------
/// string: the coin record {"coinsObject":N}.
inline constexpr const char* kCoinsSaveObject = "CoinsSaveObject";
/// string: the crystal record {"shardsObject":N}; its absence marks the first start.
inline constexpr const char* kShardsSaveObject = "ShardsSaveObject";
/// int 0..25: banked parts.
inline constexpr const char* kDetails = "Details";
/// int 0..25: banked fuel.
inline constexpr const char* kBenzin = "Benzin";

// --- inventory, weapons, outfits ---------------------------------------------------------------
/// string: the inventory counters record.
inline constexpr const char* kItemsSaveObject = "ItemsSaveObject";
/// int 1: the sword of that name is owned for good.
inline constexpr const char* kGodsSword = "GodsSword";
/// string: the weapon durability record.
inline constexpr const char* kInvegritySaveObject = "InvegritySaveObject";
/// int: outfit piece n (1..8): 4 owned, 3 owned and worn. "Sache3".
std::string Sache(int n);
inline constexpr int kSacheCount = 8;

// --- special levels, days, rewards -----------------------------------------------------------
/// int (a level number; only its existence is read): the entrance is on cooldown.
inline constexpr const char* kSewerage = "Sewerage";
inline constexpr const char* kForest = "Forest";
/// int seconds: remaining cooldown of the entrance.
inline constexpr const char* kSewerageTime = "SewerageTime";
inline constexpr const char* kForestTime = "ForestTime";
/// string "MM/dd/yyyy": the day the daily choice screen was first shown.
inline constexpr const char* kDateNow = "DateNow";
/// string "MM/dd/yyyy": the day of the last fortune-wheel spin.
inline constexpr const char* kDateNow1 = "DateNow1";
/// string "MM/dd/yyyy": the day of the last daily-crystal claim.
inline constexpr const char* kDayNow = "DayNow";
/// int 0..4: daily-crystal calendar step.
inline constexpr const char* kCrystallGet = "CrystallGet";

// --- switches ----------------------------------------------------------------------------------
/// int 0: radio messages switched off for good.
inline constexpr const char* kRadio = "Radio";
/// string "Yes": the rating prompt has been answered.
inline constexpr const char* kRateUs = "RateUs";
/// int 0..11: chosen language.
inline constexpr const char* kLanguage = "Language";
/// int: 1 sound on, 0 off (missing: on).
inline constexpr const char* kSound = "Sound";

// --- set-aside records -------------------------------------------------------------------------
/// Where a damaged record of `key` is kept for inspection when the game starts over without it:
/// "CoinsSaveObject.damaged".
std::string Damaged(std::string_view key);

// --- the table -------------------------------------------------------------------------------
enum class KeyType { Int, String };

/// One row of the registry. A family row ("LevelFood", "Sache") stands for every key of its stem
/// followed by a decimal number in [first, last] (and, when `only` is given, one of those).
struct KeyInfo {
    std::string_view name;  ///< the key, or the family's stem
    KeyType type;
    std::string_view owner;  ///< the component that specifies its behaviour
    std::string_view meaning;
    bool newGameDeletes = false;  ///< a new game deletes it (the menu's wipe deletes every key)
    int first = 0, last = 0;      ///< family numbers; 0, 0 for a single key
    std::span<const int> only;    ///< the family's numbers when not every one in the range
    bool IsFamily() const { return last > 0; }
};

/// Every row, in the order of the list above.
std::span<const KeyInfo> Table();
/// The row `key` belongs to (its own, its family's or, for a set-aside copy, its record's), or
/// nullptr when the game has no such key.
const KeyInfo* Find(std::string_view key);
inline bool IsRegistered(std::string_view key) {
    return Find(key) != nullptr;
}
/// The keys a new game deletes, in table order.
std::vector<std::string> NewGameDeletes();

}  // namespace ls::keys
