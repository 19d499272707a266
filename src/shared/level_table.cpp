#include "shared/level_table.h"

#include <cmath>
#include <cstdio>

#include "shared/saved_keys.h"

namespace ls::levels {

std::string LevelFoodKey(int level) {
    return keys::LevelFood(level);
}

int StarsFor(int earned, int prize) {
    // Later rules override earlier ones.
    int stars = 0;
    // The full prize (or more) is three stars. Dividing earned by prize and asking for exactly 1
    // would drop to nothing at twice the prize, so compare instead.
    if (prize != 0 && earned >= prize) stars = 3;
    if (earned >= 1 && earned <= prize / 3) stars = 1;
    if (earned > 0 && ((earned < prize && earned > prize / 3) || earned == (2 * prize) / 3)) stars = 2;
    return stars;
}

std::string PlainNumber(double value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15) {
        char buf[32];
        std::snprintf(buf, sizeof buf, "%.0f", value);
        return buf;
    }
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.6f", value);
    std::string s = buf;
    while (!s.empty() && s.back() == '0') s.pop_back();
    if (!s.empty() && s.back() == '.') s.pop_back();
    return s;
}

}  // namespace ls::levels
