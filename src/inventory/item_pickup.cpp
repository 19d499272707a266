/*
 * Links catalogue items to the inventory and the hand: a pickup looks its name up on each press
 * and gives the row to Inventory::Add, while two free functions equip or remove a row they are
 * given.
 */
#include "inventory/item_pickup.h"

#include "inventory/equipment_manager.h"
#include "inventory/inventory.h"
#include "platform/core/registry.h"

namespace ls {

const CatalogueItem* ItemPickup::Row() const {
    return item.empty() ? nullptr : ItemCatalogue::Game().Find(item);
}

void ItemPickup::PickUp() {
    const CatalogueItem* row = Row();
    Inventory* inv = Inventory::instance.Get();
    if (row && inv) inv->Add(*row);
}

void UseItem(const CatalogueItem& item) {
    if (EquipmentManager* m = EquipmentManager::instance()) m->Equip(item);
}

void RemoveFromInventory(const CatalogueItem& item) {
    if (Inventory* inv = Inventory::instance.Get()) inv->Remove(item);
}

LS_COMPONENT(ItemPickup) {
    t.Field("item", [](ItemPickup& p, const Json& j, LoadContext& ctx) {
        FieldCodec<std::string>::Read(j, p.item, ctx);
        // Checks names read from data; code that assigns `item` directly, as ShopSlots does,
        // bypasses this.
        if (!ItemCatalogue::Game().Find(p.item)) ctx.Fail("no item '" + p.item + "' in the item catalogue");
    });
    LS_OPS(ItemPickup, PickUp);
}

}  // namespace ls
