#pragma once
// What the bot's files share: its distances and times, and what it reads of the scene.
#include <string>
#include <vector>

#include "platform/core/math.h"

namespace ls {
class CharacterController2D;
struct CatalogueItem;
}  // namespace ls

namespace ls::autoplay {

// Distances in world units, times in game seconds.
inline constexpr int kFightSlots = 10;
inline constexpr int kMostGuns = 8;          // gun kinds carried at once; one slot each for melee and healing
inline constexpr double kShopSettle = 0.6;   // the level-start restore runs in the first frames
inline constexpr double kShopTapGap = 0.12;  // between two taps in the shop
inline constexpr float kSameFloor = 1.2f;    // a zombie this close in height walks the player's floor
inline constexpr float kGunRange = 12.5f;    // zombies nearer along the floor are shot at: half a screen
inline constexpr float kMeleeReach = 1.6f;   // a swing reaches a zombie this close
inline constexpr double kPressGapMin = 0.16;     // between two presses of the attack button: a person
inline constexpr double kPressGapMax = 0.20;     // taps 5 to 6 times a second
inline constexpr double kCoinLife = 14;          // a dropped coin vanishes after 15 s
inline constexpr int kHealBelow = 50;            // health at which the bot takes its first-aid kit
inline constexpr float kBackOff = 2.4f;          // a zombie closer than this is about to strike
inline constexpr float kHouseHalfWidth = 11.3f;  // the house's inside, between the outer walls
inline constexpr float kCoinSafe = 7;            // no zombie this close to a coin or the bot on the walk
inline constexpr float kTrapKeepOff =
    1.6f;  // the bot stops this far outside a placed trap's circle (it slides on)
inline constexpr float kBlastRadius = 5;     // a lit grenade's blast, when the thing does not say
inline constexpr float kClimbSpeed = 4;      // up and down a ladder, units/s
inline constexpr float kRunSpeed = 8;        // along a floor, units/s (a little under the real pace)
inline constexpr double kGiveUpClimb = 25;   // a way upstairs not made in this long is given up
inline constexpr double kSeekAfter = 12;     // a zombie elsewhere that stood still this long is sought out
inline constexpr int kLastDayUpstairs = 40;  // the last day the bot may hold a room upstairs
inline constexpr float kBarricadeOffCentre =
    1.5f;  // the bot puts a barricade down standing this far past the middle
inline constexpr float kThrowNearest =
    7;  // a grenade goes to a group no closer than this (its blast reaches 5)
inline constexpr float kThrowFarthest = 13;
inline constexpr float kGroupSpan = 3;  // zombies this close together make a group
inline constexpr int kGroupToThrow = 3;
inline constexpr float kTrapAhead =
    1.6f;                              // the bot puts a trap down standing this far in from the ladder's top
inline constexpr float kCloseIn = 5;   // with a melee weapon the bot walks up to a zombie this close
inline constexpr float kOnTop = 0.8f;  // a zombie this close stands on the player
inline constexpr int kMissesToSwitch = 3;  // shots a gun may miss one zombie before another gun is tried
inline constexpr int kRich = 800;          // coins from which a slot's worth counts more than the price

bool CardOpen(const std::string& item);
CharacterController2D* ThePlayer();
// The items on the fight bar, slot by slot (nullptr: an empty slot).
std::vector<const CatalogueItem*> FightBar();
int Count(const CatalogueItem& it);
// True while the item can still do something when pressed.
bool Usable(const CatalogueItem& it);

// What the bot keeps out of: a live trap's circle (it springs on the player too) and the blast of a
// lit grenade or bomb lying on the floor. Read once a frame, when first asked for.
struct Danger {
    Vec2 at;
    float radius = 0;
};
const std::vector<Danger>& Blasts();
const std::vector<Danger>& Dangers();
// A danger on the way along a floor from one point to another, or by the end point.
bool DangerInTheWay(Vec2 from, Vec2 to);
// A zombie held at a standing barricade (it comes once the barricade falls).
bool AtBarricade(Vec2 z);
// A danger on the floor at a height.
bool DangerOnFloor(float y);

}  // namespace ls::autoplay
