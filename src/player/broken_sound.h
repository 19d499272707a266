#pragma once
// BrokenSound: on the broken ice shell of the player's frozen tomb; plays "iceBrake" each time
// the shell appears.
#include "platform/core/component.h"

namespace ls {

class BrokenSound : public Component {
  public:
    void OnEnable() override;
};

}  // namespace ls
