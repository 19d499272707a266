#pragma once
// StopGame: the desktop time-freeze key. Each press of E freezes time when it runs and runs it
// when frozen.
#include "platform/core/component.h"

namespace ls {

class StopGame : public Component {
  public:
    bool playGame = true;  ///< time runs

    void Update() override;
};

}  // namespace ls
