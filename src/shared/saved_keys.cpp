/*
 * Builds the numbered key names and holds the table that decides which keys exist. A single key is
 * matched by its name; a family row is matched by reading the number back out of the key and
 * testing it against the row. The milestone array feeds the level list, the key lookup and the
 * numbers allowed in the "LevelPlayed" family, so those three agree with each other.
 */
#include "shared/saved_keys.h"

#include <array>
#include <charconv>

namespace ls::keys {

namespace {

constexpr const char* kLevelFoodStem = "LevelFood";
constexpr const char* kLevelPlayedStem = "LevelPlayed";
constexpr const char* kSacheStem = "Sache";
constexpr std::string_view kDamagedSuffix = ".damaged";

// Level numbers run to 111 (the second series); winning a level opens the next one.
constexpr int kLastLevelFood = 112;

struct Milestone {
    int level;
    const char* key;  // nullptr: "LevelPlayed" + level
};
// Keep the levels ascending, since MilestoneLevels hands them out in this order. A new entry with
// a name of its own also needs its own row in kTable; one with nullptr needs room in
// kLevelPlayedNumbers and a number inside that family's range.
constexpr std::array<Milestone, 16> kMilestones{{{1, kFirstLevelPlayed},
                                                 {2, kSecondLevelPlayed},
                                                 {3, kThirdLevelPlayed},
                                                 {4, kFourLevelPlayed},
                                                 {5, nullptr},
                                                 {6, kSixLevelPlayed},
                                                 {7, nullptr},
                                                 {8, nullptr},
                                                 {15, nullptr},
                                                 {20, nullptr},
                                                 {25, nullptr},
                                                 {30, nullptr},
                                                 {35, nullptr},
                                                 {40, nullptr},
                                                 {45, nullptr},
                                                 {50, nullptr}}};
constexpr auto kMilestoneLevels = [] {
    std::array<int, kMilestones.size()> a{};
    for (size_t i = 0; i < a.size(); ++i) a[i] = kMilestones[i].level;
    return a;
}();
// The milestones named "LevelPlayed" + level.
constexpr auto kLevelPlayedNumbers = [] {
    // The size must equal the count of nullptr entries above. One entry more would write past the
    // end, which fails to compile in a constant expression; one fewer would leave a stray 0 in the
    // list.
    std::array<int, 11> a{};
    size_t n = 0;
    for (const Milestone& m : kMilestones)
        if (!m.key) a[n++] = m.level;
    return a;
}();

constexpr KeyType I = KeyType::Int;
constexpr KeyType S = KeyType::String;

// After the meaning come the new-game flag, then the first and last number of a family, then the
// list of permitted numbers. Rows that stop earlier take the defaults: kept by a new game, and a
// single key. Table and NewGameDeletes follow the row order.
const KeyInfo kTable[] = {
    {kLevel, I, "LevelController, MainMenu", "last house level started", true},
    {kLevelFoodStem, I, "LevelController", "best stars 0..3 of the level; present once the level is open",
     false, 1, kLastLevelFood},
    {kFirstLevelPlayed, I, "MoneyPlayer", "milestone of level 1 (1); also read by the level map"},
    {kSecondLevelPlayed, I, "MoneyPlayer", "milestone of level 2 (1)"},
    {kThirdLevelPlayed, I, "MoneyPlayer", "milestone of level 3 (1)"},
    {kFourLevelPlayed, I, "MoneyPlayer", "milestone of level 4 (1)"},
    {kSixLevelPlayed, I, "MoneyPlayer", "milestone of level 6 (1)"},
    {kLevelPlayedStem, I, "MoneyPlayer", "milestone of the level (1)", false, 5, 50, kLevelPlayedNumbers},
    {kCoinsSaveObject, S, "CoinsSave", "coin balance record {\"coinsObject\":N}", true},
    {kShardsSaveObject, S, "ShardsSave",
     "crystal balance record {\"shardsObject\":N}; missing on the first start"},
    {kDetails, I, "MoneyPlayer", "banked parts 0..25"},
    {kBenzin, I, "MoneyPlayer", "banked fuel 0..25"},
    {kItemsSaveObject, S, "Inventory", "inventory counters record", true},
    {kGodsSword, I, "Inventory", "the sword of that name is owned for good (1)"},
    {kInvegritySaveObject, S, "Weapon", "weapon durability record", true},
    {kSacheStem, I, "SacheManager", "outfit piece: 4 owned, 3 owned and worn", false, 1, kSacheCount},
    {kSewerage, I, "MainMenu", "sewer entrance on cooldown (only its existence is read)", true},
    {kForest, I, "MainMenu", "forest entrance on cooldown (only its existence is read)", true},
    {kSewerageTime, I, "MainMenu", "remaining sewer cooldown, seconds", true},
    {kForestTime, I, "MainMenu", "remaining forest cooldown, seconds", true},
    {kDateNow, S, "MainMenu", "day the daily choice screen was first shown, MM/dd/yyyy"},
    {kDateNow1, S, "FortuneWheel", "day of the last fortune-wheel spin, MM/dd/yyyy"},
    {kDayNow, S, "daily reward", "day of the last daily-crystal claim, MM/dd/yyyy"},
    {kCrystallGet, I, "daily reward", "daily-crystal calendar step 0..4"},
    {kRadio, I, "radio messages", "0: radio messages switched off for good", true},
    {kRateUs, S, "MainMenu", "\"Yes\": the rating prompt has been answered"},
    {kLanguage, I, "localization", "chosen language 0..11"},
    {kSound, I, "AudioManager", "sound switch: 1 on, 0 off"},
};

// The number after `stem` in `key`, or -1 when `key` is not the stem followed by plain decimal
// digits (no sign, no leading zero).
int NumberAfter(std::string_view key, std::string_view stem) {
    // A bare stem is not a key: "LevelFood" alone fails the length test, which also guarantees
    // that digits[0] below exists.
    if (key.size() <= stem.size() || key.substr(0, stem.size()) != stem) return -1;
    std::string_view digits = key.substr(stem.size());
    // Refusing a leading zero gives a number one spelling, so "LevelFood07" does not pass for
    // "LevelFood7". Six digits at most keep the value well inside an int.
    if (digits[0] == '0' || digits.size() > 6) return -1;
    int n = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), n);
    // The parse must use up the whole rest of the key; "Sache3x" stops at the x and is refused.
    if (ec != std::errc() || end != digits.data() + digits.size()) return -1;
    return n;
}

// Both tests matter for "LevelPlayed": 6 lies within 5..50 but is not in the list, because level 6
// has a named key, so "LevelPlayed6" is unknown.
bool InFamily(const KeyInfo& row, int n) {
    if (n < row.first || n > row.last) return false;
    if (row.only.empty()) return true;
    for (int x : row.only)
        if (x == n) return true;
    return false;
}

}  // namespace

std::string LevelFood(int level) {
    return kLevelFoodStem + std::to_string(level);
}

std::string LevelPlayed(int level) {
    return kLevelPlayedStem + std::to_string(level);
}

std::string MilestoneKey(int level) {
    // Level 6 gives "SixLevelPlayed", level 7 has no name of its own and gives "LevelPlayed7", and
    // level 9 is not listed and gives "".
    for (const Milestone& m : kMilestones)
        if (m.level == level) return m.key ? std::string(m.key) : LevelPlayed(level);
    return "";
}

std::span<const int> MilestoneLevels() {
    return kMilestoneLevels;
}

std::string Sache(int n) {
    return kSacheStem + std::to_string(n);
}

std::string Damaged(std::string_view key) {
    std::string s(key);
    s += kDamagedSuffix;
    return s;
}

std::span<const KeyInfo> Table() {
    return kTable;
}

namespace {
const KeyInfo* FindOwn(std::string_view key) {
    // A family whose stem or number does not fit lets the search go on to later rows. The returned
    // pointer leads into the static table and stays valid.
    for (const KeyInfo& row : kTable) {
        if (!row.IsFamily()) {
            if (row.name == key) return &row;
        } else if (int n = NumberAfter(key, row.name); n >= 0 && InFamily(row, n)) {
            return &row;
        }
    }
    return nullptr;
}
}  // namespace

const KeyInfo* Find(std::string_view key) {
    // A set-aside copy belongs to its record (records are text; one copy, not copies of copies).
    if (key.size() > kDamagedSuffix.size() && key.ends_with(kDamagedSuffix)) {
        // The suffix is cut once and the rest goes to FindOwn, not back to Find:
        // "CoinsSaveObject.damaged.damaged" leaves "CoinsSaveObject.damaged", which matches no
        // row. "Sound.damaged" finds its row but is refused, since that key holds an int.
        const KeyInfo* record = FindOwn(key.substr(0, key.size() - kDamagedSuffix.size()));
        return record && record->type == KeyType::String ? record : nullptr;
    }
    return FindOwn(key);
}

std::vector<std::string> NewGameDeletes() {
    // A family row's name is just a stem, not a stored key, so it is left out even if flagged;
    // wiping a family would need its numbers spelled out.
    std::vector<std::string> out;
    for (const KeyInfo& row : kTable)
        if (row.newGameDeletes && !row.IsFamily()) out.emplace_back(row.name);
    return out;
}

}  // namespace ls::keys
