#pragma once
// What the level run computes from a level number: the saved-key names of stars, the stars of a
// result and the way counters print numbers. The level facts themselves (worlds, kill targets,
// coin prizes, survival times, red and dark days) come from shared/level_facts.h.
#include <string>

#include "shared/level_facts.h"

namespace ls::levels {

/// Saved key of a level's best stars ("LevelFood12"); the same as keys::LevelFood.
std::string LevelFoodKey(int level);

/// Stars for `earned` coins of a `prize`, 0..3: 3 from the full prize up, 1 up to a third of it,
/// 2 in between (and at exactly two thirds); nothing earned gives 0.
int StarsFor(int earned, int prize);

/// A number as the counters show it: plain decimal, no exponent, no trailing zeros (1200000,
/// 12.5).
std::string PlainNumber(double value);

}  // namespace ls::levels
