#pragma once
// AttackButtonKeys: lets the keyboard and the scripted attack button press the on-screen attack
// button. Put it next to the Button it presses: a press of `key` (Space by default) or of the
// virtual attack button (Input::InjectFire, the `fire down` script line) clicks the button at once
// and shows it pressed until released. Taps and the mouse reach the button by themselves.
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

class Button;

class AttackButtonKeys : public Component {
  public:
    std::string key = "Space";  ///< key name as Input knows it
    Handle<Button> button;      ///< empty: the Button on this object

    void Update() override;

  private:
    bool held_ = false;
};

}  // namespace ls
