#pragma once
// DoorNormalAtLvl1: on day 1 the front door breaks 21 s in, shortly before the first zombies reach
// it: the whole door hides and the broken one shows.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

class DoorNormalAtLvl1 : public Component {
  public:
    Handle<GameObject> doorExp;  ///< the broken door
    float delay = 21;            ///< seconds after the scene starts

    void StartDorrExp();
    void Start() override;
};

/// Zombie1Off: hides two objects of day 1 when the scene starts.
class Zombie1Off : public Component {
  public:
    Handle<GameObject> object1, object2;
    void Start() override;
};

}  // namespace ls
