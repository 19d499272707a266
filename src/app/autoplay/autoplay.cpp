#include "app/autoplay/autoplay.h"

namespace ls {

Autoplay::Autoplay(unsigned long long seed) : rng_(seed) {}

void Autoplay::Frame(double now) {
    (void)now;
}

}  // namespace ls
