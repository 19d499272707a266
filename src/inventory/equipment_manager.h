#pragma once
// EquipmentManager: puts the item chosen in the fight into the player's hand, on "GameManager".
//
// Equipping an item shows the held objects (under the player) whose AttackParam number is the
// item's weapon number and hides the other managed ones, shows the item's icon in the equipped-item
// box and records the item's name in `infoItem`; the inventory refuses to sell the item so named.
//
//   "ObjGuns": ["@RevolverInHand", "@Byta1InHand", ..., "@PustoSlot"]   // "PustoSlot" ends the managed part
//
// Every item has one slot, the weapon slot.
#include <string>
#include <vector>

#include "inventory/catalogue/catalogue.h"
#include "platform/core/component.h"
#include "platform/core/notification.h"
#include "platform/core/object.h"

namespace ls {

class UiImage;

/// On every held object: the weapon number of the item it shows.
class AttackParam : public Component {
  public:
    int kakoyPoriadokOrushiya = 0;
};

class EquipmentManager : public Component {
  public:
    /// Slots an item may take (the weapon slot only).
    static constexpr int kSlotCount = 1;
    static constexpr int kWeaponSlot = 0;

    /// The current manager; finds one in the scene when none is set.
    static EquipmentManager* instance();
    /// Name of the item last equipped; "PustoSlot" from every level start.
    static inline std::string infoItem = kEmptySlotItem;

    std::vector<Handle<GameObject>>
        ObjGuns;           ///< held objects in designer order; "PustoSlot" ends the managed part
    Handle<UiImage> icon;  ///< equipped-item box (optional)
    std::vector<std::string> defaultWear;                ///< item names EquipAllDefault equips, in order
    std::vector<const CatalogueItem*> currentEquipment;  ///< what each slot holds (nullptr: empty)
    Notification<const CatalogueItem*, const CatalogueItem*> onEquipmentChanged;  ///< (new, old)

    /// Puts the item in the hand (see the top of this file); "PustoSlot" only records its name.
    void Equip(const CatalogueItem& item);
    /// Empties the slot, handing its item back to the inventory list without any purchase rule.
    void Unequip(int slotIndex);
    /// What the slot holds (nullptr: empty or no such slot).
    const CatalogueItem* GetEquipment(int slot) const;
    /// Equips each item of defaultWear in order.
    void EquipAllDefault();
    /// The name of the item whose held object is shown in the hand; "" when the hand is empty.
    std::string InHand() const;
    /// ObjGuns holds at least one held object before its "PustoSlot" end.
    bool ManagesHeldObjects() const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    static inline Handle<EquipmentManager> instance_;
};

}  // namespace ls
