/*
 * Finds the targets in a circle for the fused explosives and the effect zones and hurts them or
 * hands them to callbacks. The three circle functions take the list of handles once, then resolve
 * a handle anew before testing it for another kind of target, because the previous hit may have
 * removed the object. The small helpers forward to the engine, the sound manager and the camera
 * shake; no state is kept here.
 */
#include "weapons/explosives/blast.h"

#include "platform/core/engine.h"
#include "player/player_health.h"
#include "presentation/audio_manager.h"
#include "presentation/simple_camera_shake.h"
#include "shared/calls.h"
#include "zombies/enemy.h"

namespace ls::explosives {

bool IsBarricade(const GameObject* obj) {
    return obj && obj->GetComponentByName("Barrikade");
}

bool DamageBarricade(GameObject* obj, int damage) {
    // The barricades are built by the devices code; until a scene has one, nothing is hit.
    return IsBarricade(obj) && CallOp(obj, "Barrikade", "TakeDamage", damage, "EXPLOSIVES");
}

// Damage does not fall off with distance: with radius 5 and damage 60, zombies 1 and 4 units away
// both take 60.
void Blast(Vec2 at, float radius, int damage, Reach reach) {
    for (const Handle<GameObject>& h : ObjectsInCircle(at, radius)) {
        if (reach.barricades)
            if (GameObject* o = h.Get()) DamageBarricade(o, damage);
        if (reach.zombies)
            if (GameObject* o = h.Get())
                if (Enemy* e = o->GetComponent<Enemy>()) e->TakeDamage(damage);
        if (reach.player)
            if (GameObject* o = h.Get())
                if (PlayerHealth* p = o->GetComponent<PlayerHealth>()) p->TakeDamage(damage);
    }
}

void ForEachInCircle(Vec2 at, float radius, const std::function<void(Enemy&)>& onZombie,
                     const std::function<void(PlayerHealth&)>& onPlayer) {
    for (const Handle<GameObject>& h : ObjectsInCircle(at, radius)) {
        if (onZombie)
            if (GameObject* o = h.Get())
                if (Enemy* e = o->GetComponent<Enemy>()) onZombie(*e);
        if (onPlayer)
            if (GameObject* o = h.Get())
                if (PlayerHealth* p = o->GetComponent<PlayerHealth>()) onPlayer(*p);
    }
}

// `touch` is const, but its flags are references, so clearing one writes to the caller's own
// field. With three zombies in the circle, the first gets the call and the others are skipped
// unless the callback sets the flag again. A set flag needs a non-empty callback, since calling an
// empty std::function throws.
void TouchArmed(Vec2 at, float radius, const ArmedTouch& touch) {
    // With nothing armed the circle query is skipped, which spares a zone that calls this every
    // frame.
    if (!touch.zombieArmed && !touch.barricadeArmed && !touch.playerArmed) return;
    for (const Handle<GameObject>& h : ObjectsInCircle(at, radius)) {
        if (touch.zombieArmed)
            if (GameObject* o = h.Get())
                if (Enemy* e = o->GetComponent<Enemy>()) {
                    touch.zombieArmed = false;
                    touch.onZombie(*e);
                }
        if (touch.barricadeArmed)
            if (GameObject* o = h.Get(); o && IsBarricade(o)) {
                touch.barricadeArmed = false;
                touch.onBarricade(o);
            }
        if (touch.playerArmed)
            if (GameObject* o = h.Get())
                if (PlayerHealth* p = o->GetComponent<PlayerHealth>()) {
                    touch.playerArmed = false;
                    touch.onPlayer(*p);
                }
    }
}

GameObject* Spawn(const TemplateRef& t, Vec2 position, float rotation, GameObject* parent) {
    return Engine::Get().TryInstantiate(t, position, rotation, parent, "EXPLOSIVES");
}

void PlaySound(const std::string& name) {
    AudioManager::PlayNamed(name);
}

void ShakeCamera(float intensity, float seconds) {
    SimpleCameraShake::Shake(intensity, seconds);
}

Enemy* ZombieOf(GameObject* obj) {
    return obj ? obj->GetComponentInParent<Enemy>() : nullptr;
}

}  // namespace ls::explosives
