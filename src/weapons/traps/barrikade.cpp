/*
 * Runs the player's wooden barriers: damage lowers maxHealth, which drives the health bar and the
 * picture shown, and at 0 the placed object is removed. Wear from leaning zombies and strikes
 * through the trigger both end in TakeDamage, where broken_ lets the fall happen once. Awake has
 * to record the starting health before ShowState divides by it. MainSpikesPrefab takes no damage
 * itself; it swaps the building parts for the finished spikes as its countdown runs.
 */
#include "weapons/traps/barrikade.h"

#include <algorithm>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "weapons/traps/trap_calls.h"
#include "zombies/health_bar_enemy.h"

namespace ls {

void WoodBarrier::Awake() {
    // At least 1, because ShowState divides by it.
    startHealth_ = std::max(maxHealth, 1);
}

void WoodBarrier::Start() {
    if (HealthBarEnemy* bar = healthBar.Get()) bar->SetMaxHealth(maxHealth);
    // A flag, not a counter: beats that no zombie uses don't add up. The first wear can land 2 s
    // after Start.
    InvokeRepeating(kWearPeriod, kWearPeriod, [this] { YesDamage = true; });
    ShowState();
}

void WoodBarrier::DamageFromZombie() {
    if (!YesDamage) return;
    YesDamage = false;
    TakeDamage(kWearDamage);
}

void WoodBarrier::TakeDamage(int damage) {
    if (broken_) return;  // fallen already: later hits of that frame find nothing to strike
    traps::PlaySound("WoodHit");
    maxHealth -= damage;
    if (HealthBarEnemy* bar = healthBar.Get()) bar->SetHealth(maxHealth);
    ShowState();
    if (maxHealth > 0) return;
    broken_ = true;
    traps::PlaySound("WoodBundle");
    GameObject* go = gameObject();
    Vec2 at = go->position();
    traps::Spawn(woodDust, at);
    traps::Spawn(woodFall, at);
    GameObject* whole = WholeObject();
    whole->SetActive(false);  // its colliders go with it: the zombies walk on at once
    Engine::Get().Destroy(whole);
}

GameObject* WoodBarrier::WholeObject() {
    return gameObject();
}

void WoodBarrier::ShowState() {
    if (damageStates.empty()) return;
    float lost =
        1.0f - std::clamp(static_cast<float>(maxHealth) / static_cast<float>(startHealth_), 0.0f, 1.0f);
    // With 80 starting health and four pictures, 70 left shows picture 1, 40 left shows 2 and 20
    // left shows 3. Health below 0 is clamped and stays on the last picture.
    int n = static_cast<int>(damageStates.size());
    // Whole until the first hit, then the broken looks in turn as the health goes.
    int shown = lost <= 0 ? 0 : std::min(1 + static_cast<int>(lost * static_cast<float>(n - 1)), n - 1);
    for (int i = 0; i < n; ++i) traps::SetShown(damageStates[static_cast<size_t>(i)], i == shown);
}

void Barrikade::OnTriggerEnter2D(Collider2D* other) {
    GameObject* o = other ? other->gameObject() : nullptr;
    if (o && o->CompareTag("zombiePoint")) TakeDamage(kStrikeDamage);
}

void Barrikade::TakeFire(float) {}

GameObject* Barrikade::WholeObject() {
    GameObject* go = gameObject();
    // One level up at most: the parent goes with everything placed under it, or the barricade
    // alone when it has no parent.
    return go->parent() ? go->parent() : go;
}

Spikes::Spikes() {
    maxHealth = 50;
}

void MainSpikesPrefab::Start() {
    countdown = delay;
    traps::PlaySound("WoodBuilding");
    GameObject* at = particlePoint.Get();
    traps::Spawn(woodDust, (at ? at : gameObject())->position());
}

void MainSpikesPrefab::Update() {
    if (!iCan) return;
    countdown -= Time::deltaTime();
    // With delay 4 the swap comes about 2 s after Start.
    if (countdown > 2 || countdown < 0) return;
    iCan = false;
    traps::SetShown(partsSpikes, false);
    traps::SetShown(spikesPrefab, true);
}

#define LS_BARRIER_FIELDS(T) LS_FIELDS(T, maxHealth, healthBar, woodDust, woodFall, damageStates, YesDamage)

LS_COMPONENT(Barrikade) {
    LS_BARRIER_FIELDS(Barrikade);
    LS_OPS(Barrikade, DamageFromZombie, TakeDamage, TakeFire);
}
LS_COMPONENT(Spikes) {
    LS_BARRIER_FIELDS(Spikes);
    LS_OPS(Spikes, DamageFromZombie, TakeDamage);
}
LS_COMPONENT(MainSpikesPrefab) {
    LS_FIELDS(MainSpikesPrefab, delay, countdown, partsSpikes, spikesPrefab, particlePoint, woodDust, iCan);
}

}  // namespace ls
