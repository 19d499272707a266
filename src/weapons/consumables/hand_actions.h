#pragma once
// The hand actions of the throwables, placed devices, consumables, sprayers and powered tools: what
// a press of the attack button does with them once the held-item controller has taken it. They are
// registered as the families "throw", "place", "trap", "deploy", "consume" and "spray" of the
// controller's action registry; the routine a row of weapons.json names is looked up in
// assets/data/hand_items.json, which says what it puts into the world and where.
//
//   throw    the template, launched from its point along the way the player faces; the last one
//            leaves the hand
//   place    the template on the floor below its point; the last one leaves the hand
//   single   the device on the floor below its point, and the item leaves the hand at once
//   improv   the remote bomb on the floor, the remote in the hand; the next press sets it off
//   consume  medical kit, pills, armour, adrenalin, teleport, time stop, sedative
//   spray    a shot or a muzzle effect; the item leaves the hand one frame after its last charge
//   melee    the saw, beer mug and glass hitting in front of the player
//
// A template that does not load logs one line and the press spends nothing.
#include <string>

#include "platform/core/math.h"
#include "platform/core/registry.h"

namespace ls {
class DataRow;
class DataTable;
class GameObject;
}  // namespace ls

namespace ls::hand {

/// The table of hand actions (assets/data/hand_items.json in the data folder), read on first use;
/// a bad row stops the load naming the file, the row and the field.
const DataTable& Table();

/// Creates `tmpl` at `point`, turned and mirrored the way the point faces and tilted `arc` degrees
/// upwards, so it flies along the player's facing. nullptr (logged once under "WEAPON") when the
/// template does not load.
GameObject* Launch(const std::string& tmpl, GameObject* point, float arc = 0);
/// Creates `tmpl` on the floor below `point` (at the point when there is no floor within reach),
/// facing the way the player faces.
GameObject* PutDown(const std::string& tmpl, GameObject* point);

}  // namespace ls::hand
