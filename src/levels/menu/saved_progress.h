#pragma once
// The menu's reading of saved progress. A value outside its range (a hand-edited or damaged
// settings file) reads as the nearest valid value and logs one line; the store is left as it is.
#include <string>

namespace ls::menu {

/// The saved "Level": 0 when missing, else clamped to the house days.
int SavedLevel();
/// The saved stars of a level: -1 when its key is missing (locked), else clamped to 0..3.
int SavedStars(int level);
/// Seconds of cooldown left under `key`: `cooldown` when missing, else clamped to 0..cooldown.
float SavedCooldown(const std::string& key, float cooldown);

}  // namespace ls::menu
