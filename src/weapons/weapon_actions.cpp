/*
 * Maps the action names used by the weapon table to the callables that a press runs, each with an
 * optional row check. Registrations fill the map during static initialisation, and table loading
 * and dispatch look names up afterwards. Lookups return pointers into the map, which stay valid
 * when more names are added because map nodes do not move.
 */
#include "weapons/weapon_actions.h"

#include <cassert>
#include <map>

#include "platform/core/log.h"
#include "weapons/weapon_table.h"

namespace ls {

namespace {

struct Entry {
    WeaponAction action;
    WeaponRowCheck check;
    bool pending = false;
};

// Built on the first call, so a registration in another source file works even if it runs before
// this file's own initialisers.
std::map<std::string, Entry>& Actions() {
    static std::map<std::string, Entry> actions;
    return actions;
}

bool NotBuiltYet(Weapon&, const WeaponRow& row) {
    LogWarningOnce("WEAPON", "'" + row.Item() + "': its action '" + row.action + "' is not built yet");
    return false;
}

// The families whose actions come with their own work: the thrown things, the sprayers and tools,
// the placed traps and devices, and the consumables.
const bool kPending = [] {
    for (const char* n : {"throw", "spray", "trap", "place", "deploy", "consume"})
        WeaponActions::RegisterPending(n);
    return true;
}();

}  // namespace

bool WeaponActions::Register(const std::string& name, WeaponAction action, WeaponRowCheck check) {
    Entry& e = Actions()[name];
    assert((!e.action || e.pending) && "a weapon action registered twice");
    e = {std::move(action), std::move(check), false};
    return true;
}

bool WeaponActions::RegisterPending(const std::string& name) {
    Entry& e = Actions()[name];
    if (!e.action) e = {NotBuiltYet, {}, true};
    return true;
}

const WeaponAction* WeaponActions::Find(const std::string& name) {
    auto it = Actions().find(name);
    return it == Actions().end() ? nullptr : &it->second.action;
}

const WeaponRowCheck* WeaponActions::Check(const std::string& name) {
    auto it = Actions().find(name);
    return it == Actions().end() || !it->second.check ? nullptr : &it->second.check;
}

bool WeaponActions::IsPending(const std::string& name) {
    auto it = Actions().find(name);
    return it != Actions().end() && it->second.pending;
}

std::vector<std::string> WeaponActions::Names() {
    std::vector<std::string> out;
    for (auto& [n, e] : Actions()) out.push_back(n);
    return out;
}

}  // namespace ls
