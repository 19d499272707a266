#pragma once
// The one seeded random generator behind all game randomness, so a headless run with the same
// seed and input repeats frame for frame.
#include <cstdint>

namespace ls::Random {

/// Re-seeds the generator (the runner does this from --seed before the first scene loads).
void Seed(uint64_t seed);
/// Integer in [minInclusive, maxExclusive); returns minInclusive when the range is empty.
int Range(int minInclusive, int maxExclusive);
/// Float in [minInclusive, maxInclusive].
float Range(float minInclusive, float maxInclusive);
/// Float in [0, 1].
float Value();
/// Raw 64-bit draw.
uint64_t Next();

}  // namespace ls::Random
