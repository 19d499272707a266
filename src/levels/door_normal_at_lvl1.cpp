/*
 * Swaps this object for another one after a delay, and in a second component switches off two
 * objects at scene start. Empty handles are skipped.
 */
#include "levels/door_normal_at_lvl1.h"

#include "platform/core/registry.h"

namespace ls {

void DoorNormalAtLvl1::Start() {
    Invoke(
        delay, [this] { StartDorrExp(); }, "StartDorrExp");
}

void DoorNormalAtLvl1::StartDorrExp() {
    // Both switches happen in one call, so no frame falls between the two doors.
    if (GameObject* d = doorExp.Get()) d->SetActive(true);
    gameObject()->SetActive(false);
}

void Zombie1Off::Start() {
    if (GameObject* o = object1.Get()) o->SetActive(false);
    if (GameObject* o = object2.Get()) o->SetActive(false);
}

LS_COMPONENT(DoorNormalAtLvl1) {
    LS_FIELDS(DoorNormalAtLvl1, doorExp, delay);
    LS_OPS(DoorNormalAtLvl1, StartDorrExp);
}

LS_COMPONENT(Zombie1Off) {
    LS_FIELDS(Zombie1Off, object1, object2);
}

}  // namespace ls
