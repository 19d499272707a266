#pragma once
// Weapon: the held-item controller on the player.
//
// First cut: the flags and calls the level run uses. The attack dispatch, durability fields and
// their saved record ("InvegritySaveObject"), and the attack button listener are added here by
// the held-item work; until then SaveInvegrity writes nothing.
#include "platform/core/component.h"

namespace ls {

class Weapon : public Component {
  public:
    bool attack = false;     ///< an attack press is waiting
    bool attackYet = false;  ///< a melee swing is in progress

    /// Writes the durability record; called by the level-end saving. (Nothing to write yet.)
    void SaveInvegrity();
    /// Called at level end; the attack button's listener stays until the scene ends.
    void RemoveButtonAttackListener();
    /// Drops a waiting attack press (the game pauses).
    void FalseAttack();
};

}  // namespace ls
