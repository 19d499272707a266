#pragma once
// RotateSpriteLight: turns its object clockwise by half a degree every frame (a turning beacon or
// a lamp's rays), a fixed angle per frame whatever the frame's length.
#include "platform/core/component.h"

namespace ls {

class RotateSpriteLight : public Component {
  public:
    static constexpr float kTurnPerFrame = -0.5f;  ///< degrees, counter-clockwise positive
    void Update() override;
};

}  // namespace ls
