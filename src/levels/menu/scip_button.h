#pragma once
// ScipButton: the skip button of the story, shown only on day 1 (and its second-series twin).
#include "platform/core/component.h"

namespace ls {

class ScipButton : public Component {
  public:
    /// Keeps the button shown on day 1 or 62, else hides it.
    void StartAt1LvlOrNo();
};

}  // namespace ls
