#include "weapons/weapon.h"

#include "platform/core/registry.h"

namespace ls {

void Weapon::SaveInvegrity() {}

void Weapon::RemoveButtonAttackListener() {}

void Weapon::FalseAttack() {
    attack = false;
}

LS_COMPONENT(Weapon) {
    LS_OPS(Weapon, SaveInvegrity, RemoveButtonAttackListener, FalseAttack);
}

}  // namespace ls
