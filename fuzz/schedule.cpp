// Fuzzes the spawn schedule reader and what the game derives from a schedule it accepted.
#include "zombies/schedule.h"

#include <nlohmann/json.hpp>
#include <string>

#include "fuzz/fuzz_util.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    // The level the file is read for: the one it names when that level has a schedule, else 1 (so
    // a file naming another level is read for the wrong one, which must be refused).
    int level = 1;
    auto j = nlohmann::json::parse(text, nullptr, false);
    if (j.is_object() && j.contains("level") && j["level"].is_number_integer()) {
        auto n = j["level"].get<long long>();
        if (n >= 1 && n <= 1000 && ls::HasSchedule(static_cast<int>(n))) level = static_cast<int>(n);
    }
    try {
        ls::LevelSchedule s = ls::ParseSchedule(text, "level_fuzz.json", level);
        (void)ls::KillTarget(s);
        (void)ls::FireOrder(s);
        (void)ls::SpawnedKinds(s);
        (void)ls::BossEntry(s);
        (void)ls::FormatSchedule(s);
        for (size_t i = 0; i < s.entries.size(); ++i) (void)ls::SpawnTime(s, i);
    } catch (const ls::ContentError&) {
    }
    return 0;
}
