#pragma once
// CloseOnEnable: a notice that hides itself 3 s after it is shown.
#include "platform/core/component.h"

namespace ls {

class CloseOnEnable : public Component {
  public:
    float delay = 3;
    void OnEnable() override;

  private:
    Routine CloseLater();
};

}  // namespace ls
