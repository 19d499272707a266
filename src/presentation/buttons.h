#pragma once
// Buttons: press feedback for a button's object. ButClick12 plays "buttonClick" and swells the
// button to 1.1 for a tenth of a second; ShopKaufSound and JustClickSound only play "shopKauf" and
// "buttonClick". Bound to a button's onClick in the scene.
#include "platform/core/component.h"

namespace ls {

class Buttons : public Component {
  public:
    static constexpr float kPressedScale = 1.1f;
    static constexpr double kPressedFor = 0.1;

    void ButClick12();
    void ShopKaufSound();
    void JustClickSound();
};

}  // namespace ls
