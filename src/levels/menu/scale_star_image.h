#pragma once
// scaleStarImage: a blinking star: its image hides when the scene starts and toggles every 2 s.
#include "platform/core/component.h"

namespace ls {

class scaleStarImage : public Component {
  public:
    float period = 2;
    void Start() override;

  private:
    Routine Blink();
};

}  // namespace ls
