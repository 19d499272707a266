#pragma once
// InventorySlot: one box of the inventory grid, showing one entry of the inventory's list.
//
// In the shop phase (AllGameManager's shopCanRemoveButton set) a tap on a slot that shows an item
// shows or hides its remove button, and the remove button takes the item out of the list; its
// counter keeps its value, so buying it again goes on from there. In the fight a tap puts the
// shown item in the hand.
//
//   {"type": "InventorySlot", "icon": "@InventoryIcon (1)", "remBut": "@RemoveButton (1)"}
#include "inventory/catalogue/catalogue.h"
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace ls {

class UiImage;
class Button;
class RectTransform;

class InventorySlot : public Component {
  public:
    /// Pictures above this size in either direction (pixels) are shown at 1 / kIconShrink.
    static constexpr float kIconLimit = 45, kIconShrink = 1.5f;
    /// Pixels per sprite unit of an icon picture: the item icons are drawn for a 135-pixel box.
    static constexpr float kIconPixelsPerUnit = 135;

    // designer-set
    Handle<UiImage> icon;         ///< the item's picture
    Handle<RectTransform> rt;     ///< the picture's rectangle (found on `icon` when not set)
    Handle<GameObject> remBut;    ///< the remove button's object (none on the fight bar)
    Handle<Button> removeButton;  ///< its button (found on `remBut` when not set)
    Handle<GameObject> selected;  ///< shown while the slot's item is the one in the hand (optional)

    /// The shown entry, or nullptr for an empty slot.
    const CatalogueItem* item = nullptr;

    /// Shows an item: its picture at the size IconSize gives, the remove button pressable.
    void AddItem(const CatalogueItem& newItem);
    /// Empties the slot: no picture, the remove button not pressable.
    void ClearSlot();
    /// The slot's tap: in the shop phase shows or hides the remove button, in the fight puts the
    /// item in the hand. Nothing for an empty slot.
    void UseItem();
    /// The remove button: hides it again (UseItem), then takes the item out of the list.
    void RemoveItemFromInventory();
    /// Hides the remove button 2 s (scaled) from now.
    void UnActiveRemButton();

    /// The size an icon picture of `picture` pixels is shown at.
    static Vec2 IconSize(Vec2 picture);

    void Awake() override;
    void Start() override;
    void Update() override;
};

}  // namespace ls
