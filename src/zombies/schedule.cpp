#include "zombies/schedule.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <sstream>

#include "platform/core/log.h"

namespace ls {
namespace {

using nlohmann::json;

constexpr int kTemplateKindCount = 32;
constexpr int kRepeatKinds[] = {33, 35, 37, 39, 41, 43};
constexpr int kBossKinds[] = {3, 6, 9, 11, 14, 16, 18, 20, 22, 25};
constexpr int kFirstSurvivalLevel = 51;
constexpr int kSupportedVersion = 1;

std::string& AssetDir() {
    static std::string dir = LS_SOURCE_ASSET_DIR;
    return dir;
}

// Builds "file: level N[, entry i]: problem"; entries are counted from 1 like the lines a designer reads.
[[noreturn]] void Fail(const std::string& file, int level, int entry, const std::string& problem) {
    std::string msg = file + ": level " + std::to_string(level);
    if (entry > 0) msg += ", entry " + std::to_string(entry);
    throw ContentError(msg + ": " + problem);
}

// Integers wider than int are clamped so the range checks reject them instead of wrapping.
std::int64_t ClampedInt(const json& v) {
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        return u > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())
                   ? std::numeric_limits<std::int64_t>::max()
                   : static_cast<std::int64_t>(u);
    }
    return v.get<std::int64_t>();
}

std::string FormatSeconds(float seconds) {
    char buf[32];
    const auto res = std::to_chars(buf, buf + sizeof buf, seconds);
    return std::string(buf, res.ptr);
}

// Reads a non-negative finite number of seconds; `what` names the field in messages.
float ReadSeconds(const json& v, const char* what, const std::string& file, int level, int entry) {
    if (!v.is_number()) Fail(file, level, entry, std::string("\"") + what + "\" must be a number");
    const double d = v.get<double>();
    if (!std::isfinite(d) || d > std::numeric_limits<float>::max())
        Fail(file, level, entry, std::string(what) + " " + v.dump() + " is not a finite number");
    if (d < 0) Fail(file, level, entry, std::string(what) + " " + v.dump() + " is negative");
    return static_cast<float>(d);
}

const json& Field(const json& obj, const char* name, const std::string& file, int level, int entry) {
    const auto it = obj.find(name);
    if (it == obj.end()) Fail(file, level, entry, std::string("missing \"") + name + "\"");
    return *it;
}

ScheduleEntry ParseEntry(const json& e, const std::string& file, int level, int entry) {
    if (!e.is_object()) Fail(file, level, entry, "must be an object with kind, point and delay");
    for (const auto& [key, value] : e.items()) {
        (void)value;
        if (key != "kind" && key != "point" && key != "delay")
            Fail(file, level, entry, "unknown field \"" + key + "\"");
    }
    ScheduleEntry out;
    const json& kind = Field(e, "kind", file, level, entry);
    if (!kind.is_number_integer()) Fail(file, level, entry, "\"kind\" must be an integer");
    if (const auto k = ClampedInt(kind); k < 0 || k > std::numeric_limits<int>::max() || !IsKnownKind(int(k)))
        Fail(file, level, entry,
             "kind " + kind.dump() +
                 " is neither a zombie kind (1..32) nor a repeat kind (33, 35, 37, 39, 41, 43)");
    out.kind = kind.get<int>();

    const json& point = Field(e, "point", file, level, entry);
    if (!point.is_number_integer()) Fail(file, level, entry, "\"point\" must be an integer");
    const int maxPoint = MaxSpawnPoint(level);
    if (const auto p = ClampedInt(point); p < 1 || p > maxPoint)
        Fail(file, level, entry, "point " + point.dump() + " is outside 1.." + std::to_string(maxPoint));
    out.point = point.get<int>();

    out.delay = ReadSeconds(Field(e, "delay", file, level, entry), "delay", file, level, entry);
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

LevelSchedule ParseSchedule(std::string_view text, const std::string& file, int level) {
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {  // parse errors, and numbers too big for a double
        // nlohmann's message starts with its own exception tag; keep only the description.
        std::string what = e.what();
        if (const auto pos = what.find("] "); pos != std::string::npos) what = what.substr(pos + 2);
        throw ContentError(file + ": not valid JSON: " + what);
    }
    if (!doc.is_object()) Fail(file, level, 0, "the file must hold a JSON object");

    const json& version = Field(doc, "version", file, level, 0);
    if (!version.is_number_integer() || ClampedInt(version) != kSupportedVersion)
        Fail(file, level, 0, "version " + version.dump() + " is not supported (expected 1)");

    const json& fileLevel = Field(doc, "level", file, level, 0);
    if (!fileLevel.is_number_integer() || ClampedInt(fileLevel) != level)
        Fail(file, level, 0, "the file says level " + fileLevel.dump());

    LevelSchedule out;
    out.level = level;
    out.file = file;
    if (const auto it = doc.find("startDelay"); it != doc.end())
        out.startDelay = ReadSeconds(*it, "startDelay", file, level, 0);

    const json& entries = Field(doc, "entries", file, level, 0);
    if (!entries.is_array()) Fail(file, level, 0, "\"entries\" must be an array");
    if (entries.empty()) Fail(file, level, 0, "no entries");
    if (entries.size() > std::size_t(kMaxScheduleEntries))
        Fail(file, level, 0,
             std::to_string(entries.size()) + " entries, more than the spawner's " +
                 std::to_string(kMaxScheduleEntries));
    out.entries.reserve(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i)
        out.entries.push_back(ParseEntry(entries[i], file, level, int(i) + 1));

    // A repeat needs a template spawned before it; otherwise its zombie would silently never appear.
    const std::vector<int> spawned = SpawnedKinds(out);
    for (const std::size_t i : FireOrder(out)) {
        if (spawned[i] != 0) break;
        Fail(file, level, int(i) + 1,
             "repeat kind " + std::to_string(out.entries[i].kind) +
                 " fires before any zombie kind, so it has nothing to repeat");
    }
    return out;
}

LevelSchedule LoadScheduleFile(const std::string& path, int level) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw ContentError(path + ": cannot open the schedule of level " + std::to_string(level));
    std::ostringstream text;
    text << in.rdbuf();
    return ParseSchedule(text.str(), path, level);
}

LevelSchedule LoadSchedule(int level) {
    if (level < kScheduleFirstLevel || level > kScheduleLastLevel)
        throw ContentError("no schedule for level " + std::to_string(level) + " (levels are 1..60)");
    return LoadScheduleFile(SchedulePath(level), level);
}

std::vector<LevelSchedule> LoadSchedules(const std::string& dir) {
    std::vector<LevelSchedule> out;
    out.reserve(kScheduleLastLevel);
    for (int level = kScheduleFirstLevel; level <= kScheduleLastLevel; ++level)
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
    return level >= kFirstSurvivalLevel ? 6 : 10;
}

int KillTarget(const LevelSchedule& schedule) {
    return schedule.level < kFirstSurvivalLevel ? int(schedule.entries.size()) : 0;
}

float SpawnTime(const LevelSchedule& schedule, std::size_t index) {
    return schedule.startDelay + schedule.entries.at(index).delay;
}

std::vector<std::size_t> FireOrder(const LevelSchedule& schedule) {
    std::vector<std::size_t> order(schedule.entries.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::ranges::stable_sort(order, {}, [&](std::size_t i) { return schedule.entries[i].delay; });
    return order;
}

std::vector<int> SpawnedKinds(const LevelSchedule& schedule) {
    std::vector<int> kinds(schedule.entries.size(), 0);
    int previous = 0;
    for (const std::size_t i : FireOrder(schedule)) {
        if (IsTemplateKind(schedule.entries[i].kind)) previous = schedule.entries[i].kind;
        kinds[i] = previous;
    }
    return kinds;
}

int BossEntry(const LevelSchedule& schedule) {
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
