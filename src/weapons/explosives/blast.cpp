#include "weapons/explosives/blast.h"

#include <set>

#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "player/player_health.h"
#include "presentation/audio_manager.h"
#include "presentation/simple_camera_shake.h"
#include "shared/calls.h"
#include "zombies/enemy.h"

namespace ls::explosives {

std::vector<Handle<GameObject>> ObjectsInCircle(Vec2 at, float radius) {
    std::vector<Handle<GameObject>> out;
    std::set<uint64_t> seen;
    for (Collider2D* c : Physics2D::OverlapCircleAll(at, radius))
        if (GameObject* o = c->gameObject(); o && seen.insert(o->InstanceId()).second) out.emplace_back(o);
    return out;
}

bool IsBarricade(const GameObject* obj) {
    return obj && obj->GetComponentByName("Barrikade");
}

bool DamageBarricade(GameObject* obj, int damage) {
    // The barricades are built by the devices code; until a scene has one, nothing is hit.
    return IsBarricade(obj) && CallOp(obj, "Barrikade", "TakeDamage", damage, "EXPLOSIVES");
}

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
