#pragma once
// InventoryUI: the grid of inventory slots. Each time the inventory's list changes the slots show
// it again: slot i (in display order, the InventorySlot components below the grid) shows entry i,
// the slots past the end of the list are empty. The shop phase's grid and the fight bar each have
// one, and both show the same list.
//
//   {"type": "InventoryUI"}   // on the parent of the slots; "inventory" defaults to the scene's
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

class Inventory;
class InventorySlot;

class InventoryUI : public Component {
  public:
    /// The inventory shown (the scene's inventory when not set).
    Handle<Inventory> inventory;
    /// The slots in display order (found below the grid when created).
    std::vector<Handle<InventorySlot>> slots;

    /// Shows the list in the slots.
    void UpdateUI();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    Handle<Inventory> subscribed_;
    int subscription_ = 0;
};

}  // namespace ls
