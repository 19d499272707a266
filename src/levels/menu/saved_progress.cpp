/*
 * Reads progress from the settings store. Each reader answers a missing key first, with its own
 * default, and passes a present value through Clamped, which bounds it without writing back.
 */
#include "levels/menu/saved_progress.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "shared/level_table.h"
#include "shared/saved_keys.h"

namespace ls::menu {

namespace {
// Both ends are valid, and lo must not exceed hi, as std::clamp requires. A saved 7 with the range
// 0..3 is logged and read as 3.
template <class T>
T Clamped(const std::string& key, T value, T lo, T hi) {
    if (value >= lo && value <= hi) return value;
    T used = std::clamp(value, lo, hi);
    LogWarningOnce("SETTINGS", "saved '" + key + "' = " + levels::PlainNumber(value) + " is outside " +
                                   levels::PlainNumber(lo) + ".." + levels::PlainNumber(hi) + "; using " +
                                   levels::PlainNumber(used));
    return used;
}
}  // namespace

int SavedLevel() {
    const Settings& s = Settings::Get();
    if (!s.HasKey(keys::kLevel)) return 0;
    return Clamped(keys::kLevel, s.GetInt(keys::kLevel), levels::FirstLevel(levels::World::House),
                   levels::LastLevel(levels::World::House));
}

int SavedStars(int level) {
    const Settings& s = Settings::Get();
    const std::string key = levels::LevelFoodKey(level);
    // Kept apart from 0, which means an open level with no stars yet.
    if (!s.HasKey(key)) return -1;
    return Clamped(key, s.GetInt(key), 0, 3);
}

float SavedCooldown(const std::string& key, float cooldown) {
    const Settings& s = Settings::Get();
    if (!s.HasKey(key)) return cooldown;
    // The cast drops the fraction of the upper bound: with a cooldown of 90.5, a saved 200 reads
    // as 90.
    return static_cast<float>(Clamped(key, s.GetInt(key), 0, static_cast<int>(cooldown)));
}

}  // namespace ls::menu
