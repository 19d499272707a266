#pragma once
// CreateRandom: shows one decoration of up to twelve, picked at random when the object is created
// (`obj1` .. `obj12`; the others keep the state the scene gives them). A pick whose slot is empty
// shows nothing.
#include <array>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

class CreateRandom : public Component {
  public:
    Handle<GameObject> obj1, obj2, obj3, obj4, obj5, obj6, obj7, obj8, obj9, obj10, obj11, obj12;
    int numberRandom = 0;  ///< the pick, 1 to 12

    void Awake() override;
};

}  // namespace ls
