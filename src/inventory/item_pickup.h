#pragma once
// ItemPickup: hands one catalogue item to the inventory's purchase rules. Every shop button carries
// one and calls PickUp when pressed:
//
//   {"type": "ItemPickup", "item": "Revolver"}        // on the button "BuyRevolver"
//
// The item name is checked against the catalogue when the file loads.
#include <string>

#include "inventory/catalogue/catalogue.h"
#include "platform/core/component.h"

namespace ls {

class ItemPickup : public Component {
  public:
    std::string item;  ///< catalogue item name

    /// The catalogue row of `item` (nullptr when unset or unknown).
    const CatalogueItem* Row() const;
    /// Inventory::instance->Add(row); nothing without an inventory or a row.
    void PickUp();
};

/// Puts the item in the hand (the scene's equipment manager); "PustoSlot" leaves the hand as it is.
void UseItem(const CatalogueItem& item);
/// Takes the item out of the current inventory's list.
void RemoveFromInventory(const CatalogueItem& item);

}  // namespace ls
