/*
 * Mirrors the inventory's list into slots. Start subscribes to the change callback and draws once;
 * each notification then rewrites the slots from the list, so no differences are tracked.
 */
#include "inventory/ui/inventory_ui.h"

#include "inventory/inventory.h"
#include "inventory/ui/inventory_slot.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"

namespace ls {

void InventoryUI::Awake() {
    // Slots set in the data are kept in their given order.
    if (slots.empty())
        for (InventorySlot* s : gameObject()->GetComponentsInChildren<InventorySlot>(true))
            slots.emplace_back(s);
}

void InventoryUI::Start() {
    if (!inventory) inventory = Inventory::instance;
    Inventory* inv = inventory.Get();
    if (!inv) return;
    Handle<InventoryUI> self(this);
    // Remembers where the subscription number belongs, as `inventory` can be assigned again later.
    subscribed_ = inventory;
    // Captures a handle instead of `this`, so a call after the grid is gone does nothing.
    subscription_ = inv->onItemChangedCallback.Subscribe([self] {
        if (InventoryUI* ui = self.Get()) ui->UpdateUI();
    });
    // A grid that starts late (the fight bar, shown when the fight begins) shows what is there.
    UpdateUI();
}

void InventoryUI::OnDestroy() {
    if (Inventory* inv = subscribed_.Get()) inv->onItemChangedCallback.Unsubscribe(subscription_);
    subscribed_.Reset();
}

void InventoryUI::UpdateUI() {
    Inventory* inv = inventory.Get();
    const size_t n = inv ? inv->items.size() : 0;
    for (size_t i = 0; i < slots.size(); ++i) {
        InventorySlot* s = slots[i].Get();
        if (!s) continue;
        if (i < n && inv->items[i])
            s->AddItem(*inv->items[i]);
        else
            s->ClearSlot();
    }
}

LS_COMPONENT(InventoryUI) {
    LS_FIELDS(InventoryUI, inventory, slots);
    LS_OPS(InventoryUI, UpdateUI);
}

}  // namespace ls
