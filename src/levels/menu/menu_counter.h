#pragma once
// MenuCounter: a label of the menu pages that shows one of the player's counts every frame: the
// coin or crystal balance, the banked parts or fuel out of 25, or the day the player has reached.
#include <string>

#include "platform/core/component.h"

namespace ls {

class MenuCounter : public Component {
  public:
    std::string what = "coins";  ///< coins, crystals, parts, fuel or day
    std::string prefix, suffix;  ///< around the number ("Day ", "/25")

    void Awake() override;
    void Update() override;
};

}  // namespace ls
