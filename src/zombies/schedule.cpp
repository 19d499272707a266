/*
 * Reads a level's JSON spawn list, refuses it unless its rules hold, and derives facts from the
 * result. Loading runs from LoadSchedule through SchedulePath and LoadScheduleFile to
 * ParseSchedule, which checks the head, then the entries, then the repeats in fire order.
 * FireOrder supplies the timeline that SpawnedKinds walks, and ParseSchedule uses both, so a
 * loaded schedule has no unresolved repeat. The asset root is shared by the path functions and
 * must be set before a load that should use it.
 */
#include "zombies/schedule.h"

#include <algorithm>
#include <charconv>

#include "platform/core/data_table.h"
#include "platform/core/log.h"
#include "shared/level_facts.h"

namespace ls {
namespace {

constexpr int kTemplateKindCount = 32;
constexpr int kRepeatKinds[] = {33, 35, 37, 39, 41, 43};
constexpr int kBossKinds[] = {3, 6, 9, 11, 14, 16, 18, 20, 22, 25};

// The local static is initialised on first use, so other static initialisers can already call
// this. It returns a reference because SetScheduleAssetDir assigns through it.
std::string& AssetDir() {
    static std::string dir = LS_SOURCE_ASSET_DIR;
    return dir;
}

std::string FormatSeconds(float seconds) {
    char buf[32];
    // Writes the shortest text that reads back as the same float, whatever the locale: 2.1f gives
    // 2.1. No terminating zero is added, so the string is built up to the returned end pointer.
    const auto res = std::to_chars(buf, buf + sizeof buf, seconds);
    return std::string(buf, res.ptr);
}

// Reads a non-negative number of seconds; `what` names the field in messages.
float ReadSeconds(const DataRow& row, const char* what, float fallback) {
    const float v = row.Float(what, fallback);
    if (v < 0) row.Fail(std::string(what) + " " + FormatSeconds(v) + " is negative");
    return v;
}

ScheduleEntry ParseEntry(const DataRow& e, int level) {
    if (!e.value().is_object()) e.Fail("must be an object with kind, point and delay");
    e.OnlyFields({"kind", "point", "delay"});
    ScheduleEntry out;
    out.kind = e.Int("kind");
    if (!IsKnownKind(out.kind))
        e.Fail("kind " + std::to_string(out.kind) +
               " is neither a zombie kind (1..32) nor a repeat kind (33, 35, 37, 39, 41, 43)");
    out.point = e.Int("point");
    // The limit follows the level's world: point 8 passes on a house day but fails on a survival
    // level, where the highest is 6.
    const int maxPoint = MaxSpawnPoint(level);
    if (out.point < 1 || out.point > maxPoint)
        e.Fail("point " + std::to_string(out.point) + " is outside 1.." + std::to_string(maxPoint));
    // Checked on its own because the fallback of 0 in the next call would hide an absent delay.
    if (!e.Has("delay")) e.FailField("delay", "missing");
    out.delay = ReadSeconds(e, "delay", 0);
    return out;
}

// The levels with a schedule, in order: the house days, then the sewer and forest levels.
std::vector<int> ScheduledLevels() {
    std::vector<int> out;
    for (int l = levels::FirstLevel(levels::World::House); l <= levels::LastLevel(levels::World::Forest); ++l)
        if (HasSchedule(l)) out.push_back(l);
    return out;
}

}  // namespace

void SetScheduleAssetDir(const std::string& assetDir) {
    AssetDir() = assetDir;
}

const std::string& ScheduleAssetDir() {
    return AssetDir();
}

std::string SchedulePath(int level) {
    return AssetDir() + "/data/schedules/level_" + std::to_string(level) + ".json";
}

bool HasSchedule(int level) {
    return levels::IsHouseLevel(level) || levels::IsSurvivalLevel(level);
}

LevelSchedule ParseSchedule(std::string_view text, const std::string& file, int level) {
    const DataTable table = DataTable::Parse(text, file,
                                             {.rows = "entries",
                                              .key = "",
                                              .noun = "entry",
                                              .context = "level " + std::to_string(level),
                                              .allowEmpty = true});
    const DataRow& head = table.Head();
    head.OnlyFields({"version", "level", "startDelay", "entries"});
    // A file stored under the wrong number is refused, such as a level_13.json whose head says 12.
    if (const int fileLevel = head.Int("level"); fileLevel != level)
        head.Fail("the file says level " + std::to_string(fileLevel));
    if (!head.value()["entries"].is_array()) head.FailField("entries", "expected an array of entries");
    // The table is parsed with allowEmpty, so an empty list gets this far and is refused here.
    if (table.empty()) head.Fail("no entries");
    if (table.size() > std::size_t(kMaxScheduleEntries))
        head.Fail(std::to_string(table.size()) + " entries, more than the spawner's " +
                  std::to_string(kMaxScheduleEntries));

    LevelSchedule out;
    out.level = level;
    out.file = file;
    out.startDelay = ReadSeconds(head, "startDelay", 0);
    out.entries.reserve(table.size());
    for (const DataRow& e : table) out.entries.push_back(ParseEntry(e, level));

    // A repeat needs a template spawned before it; otherwise its zombie would silently never appear.
    const std::vector<int> spawned = SpawnedKinds(out);
    // Once a template kind has fired, later entries have something to copy, so the walk stops at
    // the first entry that resolves. Kind 33 at 1 s with kind 2 at 3 s fails on the 33, whichever
    // is listed first.
    for (const std::size_t i : FireOrder(out)) {
        if (spawned[i] != 0) break;
        table[i].Fail("repeat kind " + std::to_string(out.entries[i].kind) +
                      " fires before any zombie kind, so it has nothing to repeat");
    }
    return out;
}

LevelSchedule LoadScheduleFile(const std::string& path, int level) {
    std::string text;
    try {
        // Only the read sits inside the try. Errors from ParseSchedule below keep their own text,
        // which names the entry at fault.
        text = ReadTextFile(path);
    } catch (const ContentError&) {
        throw ContentError(path + ": cannot open the schedule of level " + std::to_string(level));
    }
    return ParseSchedule(text, path, level);
}

LevelSchedule LoadSchedule(int level) {
    if (!HasSchedule(level)) {
        const std::vector<int> all = ScheduledLevels();
        throw ContentError("no schedule for level " + std::to_string(level) + " (levels are " +
                           std::to_string(all.front()) + ".." + std::to_string(all.back()) + ")");
    }
    return LoadScheduleFile(SchedulePath(level), level);
}

std::vector<LevelSchedule> LoadSchedules(const std::string& dir) {
    std::vector<LevelSchedule> out;
    // One missing or invalid file makes the whole call throw; no partial list is returned.
    for (const int level : ScheduledLevels())
        out.push_back(LoadScheduleFile(dir + "/level_" + std::to_string(level) + ".json", level));
    return out;
}

bool IsTemplateKind(int kind) {
    return kind >= 1 && kind <= kTemplateKindCount;
}

bool IsRepeatKind(int kind) {
    return std::ranges::find(kRepeatKinds, kind) != std::end(kRepeatKinds);
}

bool IsKnownKind(int kind) {
    return IsTemplateKind(kind) || IsRepeatKind(kind);
}

bool IsBossKind(int kind) {
    return std::ranges::find(kBossKinds, kind) != std::end(kBossKinds);
}

int MaxSpawnPoint(int level) {
    return levels::SpawnPointsOf(level);
}

int KillTarget(const LevelSchedule& schedule) {
    // Repeat entries count too, since each one creates a zombie.
    return levels::IsHouseLevel(schedule.level) ? int(schedule.entries.size()) : 0;
}

float SpawnTime(const LevelSchedule& schedule, std::size_t index) {
    // An index past the end throws std::out_of_range.
    return schedule.startDelay + schedule.entries.at(index).delay;
}

std::vector<std::size_t> FireOrder(const LevelSchedule& schedule) {
    std::vector<std::size_t> order(schedule.entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    // startDelay shifts all entries equally, so comparing delays is enough. The sort must be
    // stable to keep ties in start order: delays 5, 2, 5 give indices 1, 0, 2.
    std::ranges::stable_sort(order, {}, [&](std::size_t i) { return schedule.entries[i].delay; });
    return order;
}

std::vector<int> SpawnedKinds(const LevelSchedule& schedule) {
    std::vector<int> kinds(schedule.entries.size(), 0);
    int previous = 0;
    for (const std::size_t i : FireOrder(schedule)) {
        // Results are stored by list index although the walk is by time. Kinds 2, 33, 5 with
        // delays 4, 6, 5 fire as 2, 5, 33, so the result is 2, 5, 5.
        if (IsTemplateKind(schedule.entries[i].kind)) previous = schedule.entries[i].kind;
        kinds[i] = previous;
    }
    return kinds;
}

int BossEntry(const LevelSchedule& schedule) {
    // Finds the first boss in list order, which need not be the first to fire. An entry's own kind
    // is tested, so a repeat that copies a boss does not match.
    for (std::size_t i = 0; i < schedule.entries.size(); ++i)
        if (IsBossKind(schedule.entries[i].kind)) return int(i);
    return -1;
}

std::string FormatSchedule(const LevelSchedule& schedule) {
    std::string out;
    for (const ScheduleEntry& e : schedule.entries) {
        if (!out.empty()) out += ' ';
        out += std::to_string(e.kind) + ':' + std::to_string(e.point) + ':' + FormatSeconds(e.delay);
    }
    return out;
}

}  // namespace ls
