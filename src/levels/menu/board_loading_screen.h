#pragma once
// boardLoadingScreen: a zombie walking across the loading screen towards `pointUp`.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

class boardLoadingScreen : public Component {
  public:
    Handle<GameObject> pointUp;
    float speed = 0.1f;  ///< half of it is the step of each frame

    void Update() override;
};

}  // namespace ls
