#pragma once
// muha: the buzz of a fly effect: 2 s after it starts it plays "muha" or "muha2" (even odds);
// the object removes itself 5 s after it starts.
#include "platform/core/component.h"

namespace ls {

class muha : public Component {
  public:
    int y = 0;  ///< the last draw, 1 or 2

    void Start() override;
};

}  // namespace ls
