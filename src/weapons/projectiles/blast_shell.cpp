/*
 * Bursts a shell at its first collision and hurts what lies in a circle around it. Awake hangs the
 * trail on the shell, the collision handler admits one burst, and Burst ends in Spend, which
 * raises the flag the handler tests. Pushka runs the same code with its own sound, shake and
 * damage.
 */
#include "weapons/projectiles/blast_shell.h"

#include <set>

#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "player/player_health.h"
#include "presentation/audio_manager.h"
#include "shared/calls.h"
#include "zombies/enemy.h"
#include "zombies/zombie_calls.h"

namespace ls {

void GranatometBullet::Awake() {
    GameObject* at = trainPoint ? trainPoint.Get() : gameObject();
    Engine::Get().TryInstantiate(trainEffect, at->position(), at->rotation(), at, "WEAPON");
}

void GranatometBullet::OnCollisionEnter2D(const Collision2D&) {
    if (!spent()) Burst();
}

void GranatometBullet::Burst() {
    const Vec2 at = gameObject()->position();
    Engine::Get().TryInstantiate(effectVzriva, at, 0, nullptr, "WEAPON");
    zombies::ShakeCamera(Shake(), 0.1f);
    AudioManager::PlayNamed(Sound());
    std::set<GameObject*> hurt;  // once per object, not per collider
    for (Collider2D* c : Physics2D::OverlapCircleAll(at, radius)) {
        GameObject* o = c ? c->gameObject() : nullptr;
        // The second part of insert's result is false for an object already in the set. A zombie
        // with three colliders in the circle therefore loses 120 at the default damage, not 360.
        if (!o || !hurt.insert(o).second) continue;
        // The three checks are independent, so an object carrying more than one of these
        // components is hurt through each.
        if (o->GetComponentByName("Barrikade")) CallOp(o, "Barrikade", "TakeDamage", damage, "WEAPON");
        if (Enemy* e = o->GetComponent<Enemy>()) e->TakeDamage(damage);
        if (PlayerHealth* p = o->GetComponent<PlayerHealth>()) p->TakeDamage(damage);
    }
    // Hides the shell at once, since Spend removes it only at the end of the frame.
    gameObject()->SetActive(false);
    Spend();
}

LS_COMPONENT(GranatometBullet) {
    LS_FIELDS(GranatometBullet, speed, damage, radius, rb, effectVzriva, trainEffect, trainPoint);
}

LS_COMPONENT(Pushka) {
    LS_FIELDS(Pushka, speed, damage, radius, rb, effectVzriva);
}

}  // namespace ls
