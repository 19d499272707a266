#pragma once
// fonarikScript: a flickering flashlight. Every frame the 2D lights on its own object shine at
// lerp(minRange, maxRange, ping-pong(time, flickerSpeed)), the lerp clamped, so the light sits at
// maxRange while the ping-pong value is above 1 and dips towards minRange around each turn. First
// 10 s after it starts and then every 15 s the lights go out for a random 2 to 4 whole seconds.
// Hiding the object ends an outage with it; shown again, the light is on.
//
// The player carries one on the dark days: PlayerHealth shows it with the flashlight remark.
#include "platform/core/component.h"

namespace ls {

class fonarikScript : public Component {
  public:
    float minRange = 0.9f;   ///< designer-set: intensity at the dips
    float maxRange = 1.5f;   ///< designer-set: intensity at full shine
    float flickerSpeed = 4;  ///< designer-set: length of one ping-pong leg, seconds
    bool lightOn = true;     ///< false while the light is out

    /// The intensity the lights take at game time `t` (seconds) while on.
    float IntensityAt(double t) const;

    void OnEnable() override;
    void Start() override;
    void Update() override;

  private:
    Routine OutForAWhile();
    void Shine(bool on);
};

}  // namespace ls
