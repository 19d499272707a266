/*
 * Keeps a toggle and the inventory's crystal flag in step: Switch passes the toggle's value to the
 * inventory, and Update copies the flag back.
 */
#include "inventory/ui/crystal_switch.h"

#include "inventory/inventory.h"
#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/ui/widgets.h"

namespace ls {

void CrystalSwitch::Switch(bool on) {
    Inventory* inv = Inventory::instance.Get();
    if (!inv) return;
    if (on)
        inv->ActiveCrystalls();
    else
        inv->UnactiveCrystalls();
}

void CrystalSwitch::Update() {
    Toggle* t = gameObject()->GetComponent<Toggle>();
    const Inventory* inv = Inventory::instance.Get();
    // The inventory's flag wins whenever the two differ.
    if (t && inv && t->isOn != inv->activCrystalls) t->SetIsOn(inv->activCrystalls, false);
}

LS_COMPONENT(CrystalSwitch) {
    LS_OPS(CrystalSwitch, Switch);
}

}  // namespace ls
