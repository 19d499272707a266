/*
 * Keeps one shared 256-bit state that Seed fills and each draw advances through Next, so adding or
 * reordering draws changes all later results for the same seed.
 */
#include "platform/core/random.h"

namespace ls::Random {
namespace {
// splitmix64 seeding into xoshiro256**: small, fast and identical on every platform.
uint64_t s[4];
uint64_t SplitMix(uint64_t& x) {
    uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}
uint64_t Rotl(uint64_t x, int k) {
    return (x << k) | (x >> (64 - k));
}
struct Init {
    // Gives the state a fixed non-zero start; from all zeros, Next would return 0 forever.
    Init() { Seed(1); }
} init;
}  // namespace

void Seed(uint64_t seed) {
    uint64_t x = seed;
    for (auto& v : s) v = SplitMix(x);
}

uint64_t Next() {
    uint64_t result = Rotl(s[1] * 5, 7) * 9;
    uint64_t t = s[1] << 17;
    s[2] ^= s[0];
    s[3] ^= s[1];
    s[1] ^= s[2];
    s[0] ^= s[3];
    s[2] ^= t;
    s[3] = Rotl(s[3], 45);
    return result;
}

int Range(int minInclusive, int maxExclusive) {
    if (maxExclusive <= minInclusive) return minInclusive;
    // Widened to 64 bits because the span can exceed int. Range(-2, 3) has span 5, giving -2 to 2.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
    return static_cast<int>(minInclusive + static_cast<int64_t>(Next() % span));
}

float Value() {
    // The top 24 bits over 2^24 - 1, so both 0 and 1 can occur.
    return static_cast<float>((Next() >> 40) / double((1ULL << 24) - 1));
}

float Range(float minInclusive, float maxInclusive) {
    return minInclusive + (maxInclusive - minInclusive) * Value();
}

}  // namespace ls::Random
