#pragma once
// TimerForZombie: the short countdown before the fight. Timer60Start (bound in the scene) shows
// the radio message when there is one, counts `time` down from 1 on the physics steps with the
// value shown rounded half to even, and at 0.9 hides `timerObj` and shows `fight` (the fight
// countdown, TimerFight).
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

class Text;

class TimerForZombie : public Component {
  public:
    float time = 0;  ///< seconds left
    // designer-set
    Handle<Text> Timer;
    Handle<GameObject> timerObj;
    Handle<GameObject> radio;  ///< may be empty
    Handle<GameObject> fight;

    /// Starts the countdown (a routine of this component: its object must be active).
    void Timer60Start();

  private:
    Routine Countdown();
};

}  // namespace ls
