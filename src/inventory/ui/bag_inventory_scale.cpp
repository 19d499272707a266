/*
 * Drives an interface object's scale from game time: Awake records the rectangle's size, and
 * Update computes a new scale from the clock until StopScale clears the flag.
 */
#include "inventory/ui/bag_inventory_scale.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/ui/rect_transform.h"

namespace ls {

namespace {
// Goes from 0 up to length and back down, over and over.
float PingPong(double t, float length) {
    if (length <= 0) return 0;
    // With length 0.2 the period is 0.4, so t = 0.3 is on the way down and gives 0.4 - 0.3 = 0.1.
    const double m = std::fmod(std::fabs(t), 2.0 * length);
    return static_cast<float>(m <= length ? m : 2.0 * length - m);
}
}  // namespace

void BagInventoryScale::Awake() {
    if (auto* rt = gameObject()->GetComponent<RectTransform>()) size_ = rt->sizeDelta;
}

void BagInventoryScale::Update() {
    if (scaleBag) SetScale(minimum + PingPong(Time::time() / 10, maximum - minimum));
}

void BagInventoryScale::StopScale() {
    scaleBag = false;
    SetScale(0.8f);
}

void BagInventoryScale::SetScale(float s) {
    gameObject()->localScale = {s, s};
    // Multiplies the size recorded in Awake, because scaling the current size would compound from
    // frame to frame.
    if (auto* rt = gameObject()->GetComponent<RectTransform>()) rt->sizeDelta = size_ * s;
}

LS_COMPONENT(BagInventoryScale) {
    LS_FIELDS(BagInventoryScale, minimum, maximum, scaleBag);
    LS_OPS(BagInventoryScale, StopScale);
}

}  // namespace ls
