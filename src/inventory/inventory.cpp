#include "inventory/inventory.h"

#include "platform/core/registry.h"

namespace ls {

void Inventory::Awake() {
    instance = this;
}

void Inventory::SaveItems() {}

LS_COMPONENT(Inventory) {
    LS_OPS(Inventory, SaveItems);
}

}  // namespace ls
