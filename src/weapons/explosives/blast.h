#pragma once
// What the thrown and placed things of the player share: the blast that hurts everything in a
// circle (zombies, barricades and the player alike: the player's own grenade hurts him), the
// effect copies they leave, their sounds and the camera shake.
//
//   explosives::Blast(go->position(), radius, damage);   // 60 to each zombie and the player
#include <functional>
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

namespace ls::explosives {

/// Which kinds of target a blast or zone reaches.
struct Reach {
    bool zombies = true, barricades = true, player = true;
};

/// The objects with a collider within `radius` of `at`, each once, those being destroyed included.
inline std::vector<Handle<GameObject>> ObjectsInCircle(Vec2 at, float radius) {
    return ls::ObjectsInCircle(at, radius, Destroying::Kept);
}

/// Barricade damage goes through this one hook: the barricade's own TakeDamage when the object
/// carries one, nothing otherwise. Returns whether a barricade took it.
bool DamageBarricade(GameObject* obj, int damage);
/// Whether the object is a barricade (carries the barricade component).
bool IsBarricade(const GameObject* obj);

/// `damage` to every barricade, zombie and the player within `radius` of `at` (each object once,
/// in the order the query finds them; barricade, zombie, player on one object in that order).
void Blast(Vec2 at, float radius, int damage, Reach reach = {});

/// For each object within `radius`: `onZombie` for a zombie, `onPlayer` for the player (either may
/// be empty). The objects are looked up again after every call.
void ForEachInCircle(Vec2 at, float radius, const std::function<void(Enemy&)>& onZombie,
                     const std::function<void(PlayerHealth&)>& onPlayer);

/// What a lasting zone or puddle touches: while its flag is set, the first zombie, barricade or
/// player in the circle gets the call, and the flag is cleared before it (the zone sets it again
/// when it re-arms). A cleared flag's call may be empty.
struct ArmedTouch {
    bool& zombieArmed;
    const std::function<void(Enemy&)>& onZombie;
    bool& barricadeArmed;
    const std::function<void(GameObject*)>& onBarricade;
    bool& playerArmed;
    const std::function<void(PlayerHealth&)>& onPlayer;
};
/// Goes through the objects within `radius` of `at` (none when no flag is set), each checked for a
/// zombie, a barricade and the player in that order, and looked up again before each check.
void TouchArmed(Vec2 at, float radius, const ArmedTouch& touch);

/// A copy of template `t` at `position`, under `parent` if given; nullptr for an empty reference
/// or a missing template (logged once under "EXPLOSIVES").
GameObject* Spawn(const TemplateRef& t, Vec2 position, float rotation = 0, GameObject* parent = nullptr);
/// Plays a named sound through the scene's audio manager.
void PlaySound(const std::string& name);
/// Shakes the level camera (nothing when the scene has no shake).
void ShakeCamera(float intensity, float seconds);

/// The zombie carrying this object (it, or one of its ancestors), or nullptr.
Enemy* ZombieOf(GameObject* obj);

}  // namespace ls::explosives
