#pragma once
// OpenSlots: the shop opens more weapon slots as the saved level grows. When the scene starts it
// reads the saved "Level", looks up the last slot it opens (the `unlock` table of
// assets/data/shop.json; any other value opens the first slot alone), hides the locked cards
// shopSlot[0..lvlX] and shows the weapon cards weaponSlot[0..lvlX].
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

class OpenSlots : public Component {
  public:
    std::vector<Handle<GameObject>> shopSlot;    ///< the locked cards, slot 0 first
    std::vector<Handle<GameObject>> weaponSlot;  ///< the weapon cards, slot 0 first
    int lvlCurrent = 0;                          ///< the saved level, read when the scene starts
    int lvlX = 0;                                ///< the last slot open

    void Start() override;
};

}  // namespace ls
