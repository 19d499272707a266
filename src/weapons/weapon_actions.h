#pragma once
// The actions a press of the attack button starts, by name. Every family of held items registers
// its own from its own file; a row of assets/data/weapons.json names one in its "action" field:
//
//   // in src/weapons/explosives/grenade_thrower.cpp
//   static bool Throw(Weapon& w, const WeaponRow& row) {
//       GameObject* at = w.Point(row.data.String("point", "firePoint1"));
//       if (!at || !WeaponTemplateLoads(row.data.String("template"))) return false;
//       steps->StartRoutine(steps->Throw(&row));   // timed steps: a member routine of a component
//       return true;
//   }
//   LS_WEAPON_ACTION("throw", Throw);
//   // or, with a check of the family's own row fields when the table loads:
//   LS_WEAPON_ACTION_CHECKED("throw", Throw, [](const DataRow& r) { r.String("template"); });
//
// Routines are non-static member functions of a component (the fuzz build's compiler refuses
// free-function and static-member coroutines), started on that component: a family keeps a small
// component of its own on the player for them, or uses the controller's own (Weapon::Shot ...).
//
// An action runs at once, in the controller's frame, when the row's branch takes the press. It
// returns true when it started; false when it could not (a template that does not load: log once
// and return false), and then the branch spends nothing. What a taken press spends is the
// branch's (Weapon::pressCost, which the action may change before it returns: the AK-47's burst
// takes two cartridges).
//
// Names of families not built yet are registered as pending (weapon_actions.cpp): such a press
// logs one WEAPON line and does nothing. A real registration replaces a pending one, whatever the
// order of the static initialisers; two real registrations of one name are a programmer mistake.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/data_table.h"

namespace ls {

class Weapon;
struct WeaponRow;

using WeaponAction = std::function<bool(Weapon& w, const WeaponRow& row)>;
/// Checks the family's own fields of a row when the table loads; throws through the row's Fail.
using WeaponRowCheck = std::function<void(const DataRow& row)>;

class WeaponActions {
  public:
    /// Registers an action (static initialisation time). Returns true, for the macro below.
    static bool Register(const std::string& name, WeaponAction action, WeaponRowCheck check = {});
    /// Registers a name whose family is not built yet, unless a real action holds it.
    static bool RegisterPending(const std::string& name);

    /// The action of that name, or nullptr (pending names have a stand-in action).
    static const WeaponAction* Find(const std::string& name);
    /// The row check of that action, or nullptr.
    static const WeaponRowCheck* Check(const std::string& name);
    /// Whether the name is only a stand-in so far.
    static bool IsPending(const std::string& name);
    /// Every registered name, sorted (for messages).
    static std::vector<std::string> Names();
};

}  // namespace ls

#ifndef LS_CAT
#define LS_CAT2(a, b) a##b
#define LS_CAT(a, b) LS_CAT2(a, b)
#endif
/// Registers a weapon action from its family's source file.
#define LS_WEAPON_ACTION(NAME, FN) \
    static const bool LS_CAT(lsWeaponAction_, __LINE__) = ::ls::WeaponActions::Register(NAME, FN)
/// As LS_WEAPON_ACTION, with a check of the rows that name it.
#define LS_WEAPON_ACTION_CHECKED(NAME, FN, CHECK) \
    static const bool LS_CAT(lsWeaponAction_, __LINE__) = ::ls::WeaponActions::Register(NAME, FN, CHECK)
