#include "levels/menu/breathing_scale.h"

#include <cmath>

#include "platform/core/registry.h"
#include "platform/core/time.h"

namespace ls {

void BreathingScale::Update() {
    // Ping-pong of time / 20 over the range: 0.1 of range takes 2 s each way.
    const float range = maximum - minimum;
    float p = 0;
    if (range > 0) {
        const float t = std::fmod(static_cast<float>(Time::time()) / 20, 2 * range);
        p = t <= range ? t : 2 * range - t;
    }
    gameObject()->localScale = {minimum + p, minimum + p};
}

LS_COMPONENT(forestImageScale) {
    LS_FIELDS(forestImageScale, minimum, maximum);
}

LS_COMPONENT(sewerageScale) {
    LS_FIELDS(sewerageScale, minimum, maximum);
}

}  // namespace ls
