/*
 * Works out what stands in a trap's circle and carries out the consequences: damage, spawned
 * copies, sound and shake. Objects are sorted into zombie, player or barricade by the components
 * they carry, while Blast walks the whole circle and hits all three kinds itself, without
 * VictimOf.
 */
#include "weapons/traps/trap_calls.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "player/player_health.h"
#include "shared/calls.h"
#include "zombies/enemy.h"
#include "zombies/zombie_calls.h"

namespace ls::traps {

Victim VictimOf(GameObject* obj) {
    Victim v;
    if (!obj) return v;
    v.zombie = obj->GetComponent<Enemy>();
    // The zombie component wins, so a filled victim holds exactly one of the two pointers.
    if (!v.zombie) v.player = obj->GetComponent<PlayerHealth>();
    return v;
}

Victim FirstVictim(Vec2 at, float radius) {
    for (const Handle<GameObject>& h : ObjectsInCircle(at, radius))
        if (Victim v = VictimOf(h.Get())) return v;
    return {};
}

bool DamageBarricade(GameObject* obj, int damage) {
    if (!obj) return false;
    // The first type found takes the damage, so an object with both components is hit once,
    // through "Barrikade".
    for (const char* type : {"Barrikade", "Spikes"})
        if (obj->GetComponentByName(type)) return CallOp(obj, type, "TakeDamage", damage, "TRAPS");
    return false;
}

void Blast(Vec2 at, float radius, int damage) {
    for (const Handle<GameObject>& h : ObjectsInCircle(at, radius)) {
        // The handle is resolved again before each hit, since the hit before it may have removed
        // this very object.
        if (GameObject* o = h.Get()) DamageBarricade(o, damage);
        if (GameObject* o = h.Get())
            if (Enemy* e = o->GetComponent<Enemy>()) e->TakeDamage(damage);
        if (GameObject* o = h.Get())
            if (PlayerHealth* p = o->GetComponent<PlayerHealth>()) p->TakeDamage(damage);
    }
}

GameObject* Spawn(const TemplateRef& t, Vec2 position, float rotation) {
    if (t.empty()) return nullptr;
    return Engine::Get().TryInstantiate(t, position, rotation, nullptr, "TRAPS");
}

void PlaySound(const std::string& name) {
    zombies::PlaySound(name);
}

void ShakeCamera(float intensity, float seconds) {
    zombies::ShakeCamera(intensity, seconds);
}

Vec2 Facing(const GameObject* go) {
    return go->right();  // mirrored already when the object is
}

void SetShown(const Handle<GameObject>& obj, bool shown) {
    if (GameObject* o = obj.Get()) o->SetActive(shown);
}

}  // namespace ls::traps
