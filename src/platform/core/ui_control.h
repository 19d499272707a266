#pragma once
// What the engine knows of an interactive interface control: enough for the scripted-input
// runner to tap a control by its object name or by the operation it is bound to.
#include <string>

#include "platform/core/component.h"

namespace ls {

class UiControl : public Component {
  public:
    /// Visible (active in the hierarchy and not hidden) and accepting input.
    virtual bool AcceptsTap() const { return isActiveAndEnabled(); }
    /// Acts as if the player tapped the control (press and release over it).
    virtual void Tap() = 0;
    /// Whether a tap calls the named operation of some component.
    virtual bool CallsOperation(const std::string& op) const = 0;
};

}  // namespace ls
