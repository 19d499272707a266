#include "inventory/inventory.h"

#include "platform/core/registry.h"

namespace ls {

void Inventory::Awake() {
    instance = this;
}

void Inventory::SaveItems() {}

LS_COMPONENT(Inventory) {
    t.Op("SaveItems", &Inventory::SaveItems);
}

}  // namespace ls
