// PlayerHealth: damage, armour, death and the contacts that hurt.
#include <algorithm>
#include <climits>
#include <utility>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/view/view.h"
#include "player/health_bar.h"
#include "player/player_health.h"
#include "player/player_health_parts.h"
#include "player/player_movement.h"
#include "presentation/audio_manager.h"

namespace ls {

using player_health::SetShown;

namespace {
constexpr int kHealthCap = 100;  // the cap is this number, whatever maxHealth a scene sets

// The kind of zombie a strike or head area belongs to: the name of the zombie's own object, the
// nearest one above the area tagged "Enemy" ("zombieStandart"); else the area's top object.
std::string ZombieKind(Collider2D* area) {
    GameObject* o = area->gameObject();
    for (GameObject* up = o; up; up = up->parent())
        if (up->tag == "Enemy") return up->name;
    return o->root()->name;
}
}  // namespace

// --- damage and death -------------------------------------------------------------------------------

void PlayerHealth::TakeDamageFrom(int damage, const std::string& source) {
    std::string outer = std::exchange(damageSource_, source);
    TakeDamage(damage);
    damageSource_ = std::move(outer);
}

void PlayerHealth::TakeDamage(int damage) {
    if (death) return;  // strikes and heals on a dead player change nothing: he stays at 0
    if (armor) {
        currentArmor = static_cast<int>(
            std::clamp<long long>(static_cast<long long>(currentArmor) - damage, INT_MIN, INT_MAX));
        if (HealthBar* b = armorBar.Get()) b->SetHealth(currentArmor);
        if (currentArmor <= 0) {
            armor = false;
            AudioManager::PlayNamed("armorFallen");
            SetShown(armorBarObj, false);
        }
        return;
    }
    const int before = currentHealth;
    currentHealth = static_cast<int>(
        std::clamp<long long>(static_cast<long long>(currentHealth) - damage, 0, kHealthCap));
    if (currentHealth < before)
        damageBy[damageSource_.empty() ? "other" : damageSource_] += before - currentHealth;
    if (damage > 0 && currentHealth > 0) {
        Spawn(bloodEffect, {}, false);
        if (damage >= 5) {
            const int r = Random::Range(1, 4);
            if (r == 1)
                AudioManager::PlayNamed("pain1");
            else if (r == 2)
                AudioManager::PlayNamed("pain2");
        }
        if (Animator* a = anim.Get()) a->SetTrigger("Hurt");
    }
    if (HealthBar* b = healthBar.Get()) b->SetHealth(currentHealth);
    if (currentHealth <= 0 && !death) Die();
}

void PlayerHealth::Die() {
    death = true;
    deadOr = true;
    AudioManager::StopNamed("Ambient");
    AudioManager::PlayNamed("diedPlayer");
    SetShown(joyStick, false);
    SetShown(fireButton, false);
    SetShown(roundForWeapon, false);
    if (Animator* a = anim.Get()) a->SetTrigger("Death");
    if (!StartRoutine(DeadTrue()))
        Invoke(2, [this] {  // a hidden player still gets its panel
            SetShown(GameOver, true);
            SetShown(interfaceForWeapon, false);
        });
    if (Rigidbody2D* body = rb.Get()) body->constraints = RigidbodyConstraints2D::FreezePositionX;
    if (PlayerMovement* m = playerMovement.Get()) m->dead = true;
    SetShown(meleAttackPoint, false);
    SetShown(firePointObj, false);
}

Routine PlayerHealth::DeadTrue() {
    co_await Seconds(2);
    SetShown(GameOver, true);
    SetShown(interfaceForWeapon, false);
}

void PlayerHealth::ArmorTrue() {
    armor = true;
}

// --- contacts ---------------------------------------------------------------------------------------

bool PlayerHealth::TouchesBody(Collider2D* other) const {
    // Only the player's own body counts: a held item's trigger under the player that meets a
    // strike area is no hit. A player without colliders (a bare test object) counts every report.
    bool any = false;
    for (auto& c : gameObject()->components())
        if (auto* col = dynamic_cast<Collider2D*>(c.get()); col && col->enabled()) {
            any = true;
            if (col->IsTouching(other)) return true;
        }
    return !any;
}

bool PlayerHealth::FirstThisStep(Collider2D* other) {
    // A body of several colliders hears one strike area once per physics step.
    const auto step = Time::fixedStepCount();
    std::erase_if(contactsThisStep_, [step](const StepContact& s) { return s.step != step || !s.other; });
    for (auto& s : contactsThisStep_)
        if (s.other.Get() == other) return false;
    contactsThisStep_.push_back({other, step});
    return true;
}

void PlayerHealth::OnTriggerEnter2D(Collider2D* other) {
    const std::string& tag = other->gameObject()->tag;
    if (tag != "zombiePoint" && tag != "zombiePointBurned") return;
    if (!TouchesBody(other) || !FirstThisStep(other)) return;
    const std::string kind = ZombieKind(other);
    TakeDamageFrom(5, kind);
    if (tag == "zombiePointBurned") {
        std::string outer = std::exchange(damageSource_, kind);
        TakeFire(2);
        damageSource_ = std::move(outer);
    }
}

void PlayerHealth::OnTriggerStay2D(Collider2D* other) {
    if (other->gameObject()->tag != "headPoint" || !onHeadZombie) return;
    if (!TouchesBody(other)) return;
    onHeadZombie = false;
    TakeDamageFrom(3, ZombieKind(other));
}

void PlayerHealth::OnCollisionEnter2D(const Collision2D& c) {
    // The rescue helicopter carries the player along.
    if (c.gameObject && c.gameObject->name == "Helicopter") gameObject()->SetParent(c.gameObject, true);
}

}  // namespace ls
