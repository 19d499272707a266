#pragma once
// TimerFight: the fight countdown. When its object is shown it counts `time` down from 3 on the
// physics steps; at 0.9 it hides its own object and shows `respownObject`, whose wave spawner
// then starts the level's schedule: the fight begins 2.1 s after this object is shown.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

class TimerFight : public Component {
  public:
    float time = 0;                    ///< seconds left
    Handle<GameObject> respownObject;  ///< designer-set: the object of the wave spawner

    void OnEnable() override;

  private:
    Routine Countdown();
};

}  // namespace ls
