#include "weapons/weapon.h"

#include "platform/core/registry.h"

namespace ls {

void Weapon::SaveInvegrity() {}

void Weapon::RemoveButtonAttackListener() {}

void Weapon::FalseAttack() {
    attack = false;
}

LS_COMPONENT(Weapon) {
    t.Op("SaveInvegrity", &Weapon::SaveInvegrity);
    t.Op("RemoveButtonAttackListener", &Weapon::RemoveButtonAttackListener);
    t.Op("FalseAttack", &Weapon::FalseAttack);
}

}  // namespace ls
