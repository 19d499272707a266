/*
 * Reads the saved level once and, for each position up to the table's unlock index, hides the lock
 * and shows the weapon card.
 */
#include "inventory/ui/open_slots.h"

#include <algorithm>

#include "inventory/ui/shop_table.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/core/settings.h"
#include "shared/saved_keys.h"

namespace ls {

// ShopSlots fills both lists in its Awake, so they are read no earlier than Start.
void OpenSlots::Start() {
    lvlCurrent = Settings::Get().GetInt(keys::kLevel, 0);
    lvlX = ShopTable::Game().UnlockIndex(lvlCurrent);
    const size_t last = static_cast<size_t>(lvlX);
    for (size_t i = 0; i <= last && i < shopSlot.size(); ++i)
        if (GameObject* o = shopSlot[i].Get()) o->SetActive(false);
    for (size_t i = 0; i <= last && i < weaponSlot.size(); ++i)
        if (GameObject* o = weaponSlot[i].Get()) o->SetActive(true);
}

LS_COMPONENT(OpenSlots) {
    LS_FIELDS(OpenSlots, shopSlot, weaponSlot);
}

}  // namespace ls
