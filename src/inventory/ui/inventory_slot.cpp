/*
 * Shows one catalogue item and turns taps into actions on it. The owning grid calls AddItem or
 * ClearSlot, which set the `item` pointer the other methods test. ShopPhaseFlag decides what a tap
 * does: toggle the remove button, or equip. The slot never edits the list itself; removal goes
 * through Inventory.
 */
#include "inventory/ui/inventory_slot.h"

#include "inventory/equipment_manager.h"
#include "inventory/inventory.h"
#include "inventory/item_pickup.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/render/shape_art.h"
#include "platform/ui/widgets.h"
#include "shared/level_counters.h"

namespace ls {

Vec2 InventorySlot::IconSize(Vec2 picture) {
    // One side over the limit shrinks both, keeping the proportions: 90 by 30 becomes 60 by 20,
    // while 45 by 45 is unchanged.
    if (picture.x > kIconLimit || picture.y > kIconLimit)
        return {picture.x / kIconShrink, picture.y / kIconShrink};
    return picture;
}

void InventorySlot::Awake() {
    if (!rt && icon) rt = icon->gameObject()->GetComponent<RectTransform>();
    if (!removeButton && remBut) removeButton = remBut->GetComponent<Button>();
    // Comes after the lookups, since clearing disables the button through `removeButton`.
    ClearSlot();
}

void InventorySlot::Start() {
    // The shop phase's slots open the phase. The fight bar's slots have no remove button and first
    // start when the fight has begun, after the ready control cleared the flag: they leave it alone.
    if (remBut) ShopPhaseFlag::shopCanRemoveButton = true;
}

void InventorySlot::Update() {
    GameObject* s = selected.Get();
    if (!s) return;
    const bool inHand =
        item && !ShopPhaseFlag::shopCanRemoveButton && item->name == EquipmentManager::infoItem;
    if (s->activeSelf() != inHand) s->SetActive(inHand);
}

void InventorySlot::AddItem(const CatalogueItem& newItem) {
    item = &newItem;
    if (UiImage* img = icon.Get()) {
        const ShapeArt& art = SpriteLibrary::Instance().Get(newItem.icon);
        // A picture 0.4 units wide is 54 pixels, over the limit, so it is shown 36 wide.
        if (RectTransform* r = rt.Get()) r->sizeDelta = IconSize(art.size * kIconPixelsPerUnit);
        img->sprite = newItem.icon;
        img->SetEnabled(true);
    }
    if (Button* b = removeButton.Get()) b->interactable = true;
}

void InventorySlot::ClearSlot() {
    item = nullptr;
    if (UiImage* img = icon.Get()) {
        img->sprite.clear();
        img->SetEnabled(false);
    }
    if (Button* b = removeButton.Get()) b->interactable = false;
}

void InventorySlot::UseItem() {
    if (!item) return;
    if (ShopPhaseFlag::shopCanRemoveButton) {
        if (GameObject* b = remBut.Get()) b->SetActive(!b->activeSelf());
    } else {
        ls::UseItem(*item);
    }
}

void InventorySlot::RemoveItemFromInventory() {
    const CatalogueItem* shown = item;  // the list's notification changes `item`
    // Runs before Remove: the toggle needs `item`, which the notification may clear, and then the
    // button would stay visible.
    UseItem();
    if (Inventory* inv = Inventory::instance.Get(); inv && shown) inv->Remove(*shown);
}

void InventorySlot::UnActiveRemButton() {
    Handle<GameObject> button = remBut;
    // The handle is a parameter because the coroutine keeps its parameters, while a capture would
    // die with the temporary lambda.
    StartRoutine([](Handle<GameObject> b) -> Routine {
        co_await Seconds(2);
        if (GameObject* o = b.Get()) o->SetActive(false);
    }(button));
}

LS_COMPONENT(InventorySlot) {
    LS_FIELDS(InventorySlot, icon, rt, remBut, removeButton, selected);
    LS_OPS(InventorySlot, ClearSlot, UseItem, RemoveItemFromInventory, UnActiveRemButton);
}

}  // namespace ls
