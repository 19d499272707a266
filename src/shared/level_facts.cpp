/*
 * Loads the level table into one cached record and answers questions about level numbers from it.
 * Read checks the rows and builds the whole record before it replaces the cached one; Get loads
 * the default file on first use, so queries need no explicit load before them. World questions
 * compare the number with the stored ranges, while per-day facts go through Find and fall back to
 * zero or false for a level without a row.
 */
#include "shared/level_facts.h"

#include <array>
#include <map>
#include <optional>

#include "platform/core/data_table.h"

namespace ls::levels {
namespace {

constexpr int kMaxLevel = 1000;

// The default last lies below first, which makes an unset range empty: Holds is false for any
// number, and the overlap test in Read passes it by.
struct Range {
    int first = 0, last = -1;
    int spawnPoints = 0;
    bool Holds(int level) const { return level >= first && level <= last; }
};

enum class Day { Plain, Red, Dark, Final };

struct Level {
    int killTarget = 0, coinPrize = 0;
    float survivalTime = 0;
    Day day = Day::Plain;
};

struct Facts {
    std::string file;
    double survivalTimerAtStart = 0;
    std::array<Range, 5> worlds{};  // by World
    std::map<int, Level> levels;
    int finalDay = 0;
};

// Positions match the World enumerators, so an index found here also indexes Facts::worlds; the
// empty first entry stands for None.
const char* const kWorldNames[] = {"", "house", "sewer", "forest", "secondSeries"};

Facts Read(const std::string& path) {
    const DataTable worlds = DataTable::Load(path, {.rows = "worlds", .noun = "world"});
    Facts f;
    f.file = path;
    const DataRow& head = worlds.Head();
    head.OnlyFields({"version", "survivalTimerAtStart", "worlds", "levels"});
    f.survivalTimerAtStart = head.Number("survivalTimerAtStart");
    if (f.survivalTimerAtStart <= 0) head.FailField("survivalTimerAtStart", "must be above 0");

    for (const DataRow& w : worlds) {
        w.OnlyFields({"name", "first", "last", "spawnPoints"});
        size_t index = 0;
        for (size_t i = 1; i < std::size(kWorldNames); ++i)
            if (w.Name() == kWorldNames[i]) index = i;
        if (index == 0) w.FailField("name", "expected house, sewer, forest or secondSeries");
        Range r;
        r.first = w.IntIn("first", 1, kMaxLevel);
        r.last = w.IntIn("last", r.first, kMaxLevel);
        r.spawnPoints = w.IntIn("spawnPoints", 0, 100, 0);
        // Two ranges overlap when each ends no earlier than the other starts: 1..50 and 50..60
        // share 50 and are refused. Worlds not read yet still have last = -1 and cannot match.
        for (size_t other = 1; other < f.worlds.size(); ++other)
            if (f.worlds[other].last >= r.first && f.worlds[other].first <= r.last)
                w.Fail("levels " + std::to_string(r.first) + ".." + std::to_string(r.last) + " overlap the " +
                       kWorldNames[other] + " levels");
        f.worlds[index] = r;
    }
    // House, sewer and forest are required. The second series may be left out; its range then
    // stays empty.
    for (size_t i = 1; i <= 3; ++i)
        if (f.worlds[i].last < f.worlds[i].first)
            head.FailField("worlds", std::string("no ") + kWorldNames[i]);

    const Range& house = f.worlds[size_t(World::House)];
    auto survival = [&f](int level) {
        return f.worlds[size_t(World::Sewer)].Holds(level) || f.worlds[size_t(World::Forest)].Holds(level);
    };
    const DataTable levels = worlds.Table({.rows = "levels", .key = "level", .noun = "row"});
    for (const DataRow& row : levels) {
        const int n = row.Int("level");
        Level l;
        if (house.Holds(n)) {
            row.OnlyFields({"level", "killTarget", "coinPrize", "day"});
            l.killTarget = row.IntIn("killTarget", 1, 10000);
            l.coinPrize = row.IntIn("coinPrize", 0, 1000000);
            const std::string day = row.String("day", "plain");
            if (day == "red")
                l.day = Day::Red;
            else if (day == "dark")
                l.day = Day::Dark;
            else if (day == "final")
                l.day = Day::Final;
            else if (day != "plain")
                row.FailField("day", "expected plain, red, dark or final, got '" + day + "'");
            if (l.day == Day::Final) {
                // Zero can mean "none found yet" because house days start at 1 or higher.
                if (f.finalDay != 0)
                    row.FailField("day", "day " + std::to_string(f.finalDay) + " is final already");
                f.finalDay = n;
            }
        } else if (survival(n)) {
            row.OnlyFields({"level", "survivalTime"});
            l.survivalTime = row.FloatIn("survivalTime", 1, 1e6);
        } else {
            // Second-series numbers end up here too. They have no rows of their own, so callers
            // map them to a house day with HouseDayOf first.
            row.FailField("level", std::to_string(n) + " is neither a house day nor a sewer or forest level");
        }
        f.levels[n] = l;
    }
    // Numbers in gaps between the worlds are skipped; a house, sewer or forest level met on the
    // way must have a row.
    for (int n = house.first; n <= f.worlds[size_t(World::Forest)].last; ++n)
        if ((house.Holds(n) || survival(n)) && !f.levels.count(n))
            levels.Head().FailField("levels", "no row for level " + std::to_string(n));
    if (f.finalDay == 0) levels.Head().FailField("levels", "no final day");
    return f;
}

std::optional<Facts>& Current() {
    static std::optional<Facts> facts;
    return facts;
}

const Facts& Get() {
    if (!Current()) Current() = Read(DataPath("levels.json"));
    return *Current();
}

// The pointer leads into the cached record, so it must not be kept across a LoadLevelFacts call.
const Level* Find(int level) {
    const auto& l = Get().levels;
    auto it = l.find(level);
    return it == l.end() ? nullptr : &it->second;
}

}  // namespace

void LoadLevelFacts(const std::string& path) {
    // Read finishes before the assignment, so when it throws, the facts loaded earlier stay in
    // use.
    Current() = Read(path);
}

const std::string& LevelFactsFile() {
    return Get().file;
}

World WorldOf(int level) {
    for (World w : {World::House, World::Sewer, World::Forest, World::SecondSeries})
        if (Get().worlds[size_t(w)].Holds(level)) return w;
    return World::None;
}

int FirstLevel(World world) {
    // A world missing from the table gives 0 here and -1 from LastLevel, so a loop from first to
    // last runs no times.
    return world == World::None ? 0 : Get().worlds[size_t(world)].first;
}

int LastLevel(World world) {
    return world == World::None ? 0 : Get().worlds[size_t(world)].last;
}

bool IsHouseLevel(int level) {
    return WorldOf(level) == World::House;
}
bool IsSewerLevel(int level) {
    return WorldOf(level) == World::Sewer;
}
bool IsForestLevel(int level) {
    return WorldOf(level) == World::Forest;
}
bool IsSurvivalLevel(int level) {
    return IsSewerLevel(level) || IsForestLevel(level);
}
bool IsSecondSeries(int level) {
    return WorldOf(level) == World::SecondSeries;
}

int HouseDayOf(int level) {
    if (IsHouseLevel(level)) return level;
    if (!IsSecondSeries(level)) return 0;
    // Counts the offset into the second series from the first house day. If the series began at 62
    // and the house at 1, level 64 would give 64 - 62 + 1 = 3. A result past the last house day
    // becomes 0, not a level of another world.
    const int day = level - FirstLevel(World::SecondSeries) + FirstLevel(World::House);
    return IsHouseLevel(day) ? day : 0;
}

bool IsRedDay(int level) {
    const Level* l = Find(level);
    return l && l->day == Day::Red;
}
bool IsDarkDay(int level) {
    const Level* l = Find(level);
    return l && l->day == Day::Dark;
}
bool IsFinalDay(int level) {
    // Read refuses a table without a final day, so the menu's number 0 does not match.
    return level == FinalDay();
}
int FinalDay() {
    return Get().finalDay;
}

int KillTargetOf(int level) {
    const Level* l = Find(level);
    return l ? l->killTarget : 0;
}
int CoinPrizeOf(int level) {
    const Level* l = Find(level);
    return l ? l->coinPrize : 0;
}
float SurvivalTimeOf(int level) {
    const Level* l = Find(level);
    return l ? l->survivalTime : 0.0f;
}
double SurvivalTimerAtStart() {
    return Get().survivalTimerAtStart;
}
int SpawnPointsOf(int level) {
    const World w = WorldOf(level);
    return w == World::None ? 0 : Get().worlds[size_t(w)].spawnPoints;
}

}  // namespace ls::levels
