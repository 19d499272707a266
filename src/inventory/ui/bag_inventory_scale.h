#pragma once
// BagInventoryScale: the bag of tips pulses until it is opened. While `scaleBag` is set its scale
// runs between `minimum` and `maximum` and back, a round trip every 20 * (maximum - minimum)
// seconds of game time (still while the game is paused); StopScale (the bag's tap) leaves it at 0.8.
// Interface objects are drawn at their rectangle's size, so the scale sizes the rectangle too.
#include "platform/core/component.h"
#include "platform/core/math.h"

namespace ls {

class BagInventoryScale : public Component {
  public:
    float minimum = 0.7f;
    float maximum = 0.9f;
    bool scaleBag = true;

    /// Ends the pulse at scale 0.8.
    void StopScale();

    void Awake() override;
    void Update() override;

  private:
    void SetScale(float s);
    Vec2 size_{0, 0};  // the rectangle's size at scale 1
};

}  // namespace ls
