/*
 * Switches which held object is active when an item is equipped, and records the equipped row, its
 * icon and its name. Awake resets the shared name, Start sizes the slot list, and Equip does the
 * work both for direct calls and for EquipAllDefault. Unequip hands the row back to Inventory,
 * while Inventory::TryAdd reads infoItem to refuse the item it names. Loops over ObjGuns skip dead
 * handles and stop at the "PustoSlot" object, so the order of that list matters.
 */
#include "inventory/equipment_manager.h"

#include "inventory/inventory.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/ui/widgets.h"

namespace ls {

EquipmentManager* EquipmentManager::instance() {
    if (EquipmentManager* m = instance_.Get()) return m;
    // A failed search stores null, so the next call searches again.
    EquipmentManager* found = Engine::Get().FindObjectOfType<EquipmentManager>(true);
    instance_ = found;
    return found;
}

void EquipmentManager::Awake() {
    instance_ = this;
    // infoItem is static and outlives the level; a name left over from the last one would make
    // Inventory::TryAdd refuse that item's re-add.
    infoItem = kEmptySlotItem;
}

void EquipmentManager::Start() {
    currentEquipment.assign(kSlotCount, nullptr);
    // Equip returns early for this row, so no held object, icon or listener is touched.
    if (const CatalogueItem* empty = ItemCatalogue::Game().Find(kEmptySlotItem)) Equip(*empty);
}

void EquipmentManager::OnDestroy() {
    // Another manager may have registered itself since, and its handle must survive this one's
    // destruction.
    if (instance_.Get() == this) instance_ = nullptr;
}

void EquipmentManager::Equip(const CatalogueItem& item) {
    if (!item.name.empty()) infoItem = item.name;
    if (item.name == kEmptySlotItem) return;

    for (Handle<GameObject>& h : ObjGuns) {
        GameObject* o = h.Get();
        if (!o) continue;
        if (o->name == kEmptySlotItem) break;
        // Each managed object is hidden first and shown again only on a matching number, so
        // objects sharing one number all appear.
        o->SetActive(false);
        if (AttackParam* p = o->GetComponent<AttackParam>(); p && p->kakoyPoriadokOrushiya == item.weapon)
            o->SetActive(true);
    }

    // The box keeps the size the scene gives it and the icon is drawn fitted into it.
    if (UiImage* box = icon.Get()) {
        box->sprite = item.icon;
        box->SetEnabled(true);
        if (!box->gameObject()->activeSelf()) box->gameObject()->SetActive(true);
    }

    if (currentEquipment.size() < size_t(kSlotCount)) currentEquipment.resize(kSlotCount, nullptr);
    const CatalogueItem* previous = currentEquipment[kWeaponSlot];
    // Listeners run before the slot is written, so GetEquipment called from one still returns the
    // previous item. The slot keeps the address of the row, which must outlive it.
    if (onEquipmentChanged.HasListeners()) onEquipmentChanged.Raise(&item, previous);
    currentEquipment[kWeaponSlot] = &item;
}

void EquipmentManager::Unequip(int slotIndex) {
    if (slotIndex < 0 || slotIndex >= static_cast<int>(currentEquipment.size())) return;
    const CatalogueItem* previous = currentEquipment[slotIndex];
    if (!previous) return;
    if (Inventory* inv = Inventory::instance.Get()) inv->UnAddOldItem(*previous);
    currentEquipment[slotIndex] = nullptr;
    onEquipmentChanged.Raise(nullptr, previous);
}

const CatalogueItem* EquipmentManager::GetEquipment(int slot) const {
    if (slot < 0 || slot >= static_cast<int>(currentEquipment.size())) return nullptr;
    return currentEquipment[slot];
}

void EquipmentManager::EquipAllDefault() {
    for (const std::string& name : defaultWear)
        if (const CatalogueItem* row = ItemCatalogue::Game().Find(name)) Equip(*row);
}

std::string EquipmentManager::InHand() const {
    for (const Handle<GameObject>& h : ObjGuns) {
        GameObject* o = h.Get();
        if (!o) continue;
        if (o->name == kEmptySlotItem) break;
        // Reads the scene rather than currentEquipment; an active object without a catalogue row
        // is passed over.
        if (o->activeSelf())
            if (const CatalogueItem* row = ItemCatalogue::Game().FindByHeld(o->name)) return row->name;
    }
    return "";
}

bool EquipmentManager::ManagesHeldObjects() const {
    for (const Handle<GameObject>& h : ObjGuns) {
        GameObject* o = h.Get();
        if (!o) continue;
        return o->name != kEmptySlotItem;
    }
    return false;
}

LS_COMPONENT(AttackParam) {
    LS_FIELDS(AttackParam, kakoyPoriadokOrushiya);
}

LS_COMPONENT(EquipmentManager) {
    LS_FIELDS(EquipmentManager, ObjGuns, icon);
    t.Field("defaultWear", [](EquipmentManager& m, const Json& j, LoadContext& ctx) {
        FieldCodec<std::vector<std::string>>::Read(j, m.defaultWear, ctx);
        // Names are checked while loading because EquipAllDefault silently skips an unknown one.
        for (const std::string& n : m.defaultWear)
            if (!ItemCatalogue::Game().Find(n)) ctx.Fail("no item '" + n + "' in the item catalogue");
    });
    LS_OPS(EquipmentManager, EquipAllDefault);
    t.Op("Unequip", &EquipmentManager::Unequip);
}

}  // namespace ls
