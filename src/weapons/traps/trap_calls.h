#pragma once
// What the placed traps and devices share: the objects inside a circle (each once, held by
// handle, since a hit may set off an exploding zombie whose blast removes objects at once), the
// victims in it, the barricade hook, effect copies, sounds and the camera shake.
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "shared/objects_in_circle.h"

namespace ls {
class Enemy;
class GameObject;
class PlayerHealth;
}  // namespace ls

namespace ls::traps {

/// The objects with a collider within `radius` of `at`, each once, those being destroyed left out.
inline std::vector<Handle<GameObject>> ObjectsInCircle(Vec2 at, float radius) {
    return ls::ObjectsInCircle(at, radius, Destroying::Skipped);
}

/// A zombie or the player: whatever a trap catches.
struct Victim {
    Enemy* zombie = nullptr;
    PlayerHealth* player = nullptr;
    explicit operator bool() const { return zombie || player; }
};
/// The zombie or player carried by obj (its own components only).
Victim VictimOf(GameObject* obj);
/// The first zombie or player within `radius` of `at`, or an empty victim.
Victim FirstVictim(Vec2 at, float radius);

/// `damage` to the barricade (or spikes) carried by obj; false when it carries none.
bool DamageBarricade(GameObject* obj, int damage);

/// `damage` to every barricade, zombie and the player within `radius` of `at`.
void Blast(Vec2 at, float radius, int damage);

/// A copy of template `t` at `position`; nullptr for an empty reference or a missing template
/// (logged once under "TRAPS").
GameObject* Spawn(const TemplateRef& t, Vec2 position, float rotation = 0);
void PlaySound(const std::string& name);
void ShakeCamera(float intensity, float seconds);
/// The facing of a placed or thrown thing: its own x axis, turned round when it is mirrored.
Vec2 Facing(const GameObject* go);
/// Shows or hides an object that may be missing.
void SetShown(const Handle<GameObject>& obj, bool shown);

}  // namespace ls::traps
