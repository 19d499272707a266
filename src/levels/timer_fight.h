#pragma once
// TimerFight: the fight countdown. When its object is shown it counts `time` down from 3 on the
// physics steps; at 0.9 it hides its own object and shows `respownObject`, whose wave spawner
// then starts the level's schedule: the fight begins 2.1 s after this object is shown. At that
// moment it also runs `onFight`, the scene's calls that belong to the start of the fight (the
// survival levels bind CountEnemy.TimeGames there, so their clock and their schedule start
// together).
#include <vector>

#include "platform/core/binding.h"
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

class TimerFight : public Component {
  public:
    float time = 0;                    ///< seconds left
    Handle<GameObject> respownObject;  ///< designer-set: the object of the wave spawner
    std::vector<Binding> onFight;      ///< designer-set: called when the spawner is switched on

    void OnEnable() override;

  private:
    Routine Countdown();
};

}  // namespace ls
