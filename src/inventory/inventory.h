#pragma once
// Inventory: the item counters of the player, on the level's "GameManager".
//
// First cut: the single instance and the save call of the level end. The counters, purchase
// rules and the saved record ("ItemsSaveObject") are added here by the inventory work; until
// then SaveItems writes nothing.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

class Inventory : public Component {
  public:
    /// The scene's inventory (empty when none is alive).
    static inline Handle<Inventory> instance;

    /// Writes the saved record of the counters; called by the level-end paths. (Nothing yet.)
    void SaveItems();

    void Awake() override;
};

}  // namespace ls
