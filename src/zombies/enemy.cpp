/*
 * Carries a zombie's health, its death and the statuses that weapons and traps put on it. Damage
 * goes through TakeDamage, which either makes the zombie flinch or runs the death steps once,
 * ending in a blast for the exploding kind. A timed status sets its state at once and starts a
 * routine that waits and then undoes it or deals its damage. Holding statuses work through the
 * AI's dead flag and the zombie point, not through the zombie's own death flag.
 */
#include "zombies/enemy.h"

#include <set>
#include <vector>

#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/core/settings.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/view/view.h"
#include "player/player_health.h"
#include "shared/level_counters.h"
#include "shared/level_facts.h"
#include "shared/saved_keys.h"
#include "zombies/enemy_ai.h"
#include "zombies/health_bar_enemy.h"
#include "zombies/zombie_calls.h"

namespace ls {

namespace {

// Dealt once, when the burning ends, however long it lasted.
constexpr int kFireDamage = 10;
constexpr int kPoisonDamage = 1;
constexpr double kNetTime = 60;
constexpr double kBrokenIceTime = 2;
constexpr double kArrowTime = 3;
// Lifetimes of the effect copies a zombie spawns (the effects' own clean-up times).
constexpr double kBloodLife = 1, kBlastLife = 1, kPoisonLife = 2, kBubbleLife = 5, kSleepLife = 5,
                 kDizzyLife = 10, kLongDizzyLife = 30;

bool IsDarkDay(int level) {
    return levels::IsDarkDay(level);
}

}  // namespace

void Enemy::Awake() {
    lvl = Settings::Get().GetInt(keys::kLevel);
    // The bar goes dark with the level being played, not with the saved progress: a sewer or
    // forest level entered while the progress stands on a dark day keeps its bars.
    if (IsDarkDay(Engine::Get().activeScene().buildIndex)) zombies::SetShown(hpBarObject.Get(), false);
    death = false;
    flinching_ = false;
    GameObject* go = gameObject();
    anim_ = go->GetComponent<Animator>();
    rb_ = go->GetComponent<Rigidbody2D>();
    ai_ = go->GetComponent<EnemyAI>();
    currentHealth = maxHealth;
    // Hits are subtracted from maxHealth itself, so the bar must learn its full size here, before
    // the first hit lowers it.
    if (HealthBarEnemy* bar = healthBar.Get()) bar->SetMaxHealth(maxHealth);
}

EnemyAI* Enemy::ai() const {
    return ai_.Get();
}

// The AI's flag doubles as a pause switch: holds set it and clear it again, while Enemy::death
// marks the real death.
void Enemy::SetAiDead(bool dead) {
    if (EnemyAI* ai = ai_.Get()) ai->dead = dead;
}

// Uses maxHealth as the remaining health. From 30, a hit of 10 leaves 20 and the zombie flinches;
// a further hit of 25 leaves -5 and it dies.
void Enemy::TakeDamage(int damage) {
    maxHealth -= damage;
    GameObject* go = gameObject();
    if (maxHealth > 0) {
        zombies::Spawn(bloodEffect, go->position(), nullptr, kBloodLife);
        zombies::PlaySound(Random::Range(0, 2) == 0 ? "zombiePain1" : "zombiePain2");
        Flinch();
    }
    // Comes before the return below, so the bar also gets the last value, which can be negative.
    if (HealthBarEnemy* bar = healthBar.Get()) bar->SetHealth(maxHealth);
    // A body waiting for removal can still be hit; the death test keeps coins, kill count and
    // blast from happening again.
    if (maxHealth > 0 || death) return;

    // Must be set before the blast at the end. The blast can reach this zombie again, directly or
    // through another exploding one, and would otherwise start a second death.
    death = true;
    // The boss flag wins over the sewer and forest flag when both are set.
    const TemplateRef& coins =
        isBoss ? deathCoinsPrefabBoss
               : (isKanalisationOrForestLevel ? deathCoinsPrefab1Coins : deathCoinsPrefab);
    zombies::Spawn(coins, go->position());
    // Adds to the constraints already set, so a frozen rotation, for example, stays frozen while
    // the body stops sliding sideways.
    if (Rigidbody2D* rb = rb_.Get()) rb->constraints |= RigidbodyConstraints2D::FreezePositionX;
    if (Animator* a = anim_.Get()) a->SetTrigger("Death");
    if (!isKamikadze) zombies::PlaySound("zombieDeath");
    zombies::SetShown(hpBarObject.Get(), false);
    zombies::SetShown(zombiePoint.Get(), false);
    ++LevelKills::enemyCount;
    SetAiDead(true);
    Engine::Get().Destroy(go, kDeathDelay);
    // Stays last because the blast destroys this object itself, without waiting for the delay
    // above.
    if (isKamikadze) DieKamikadze();
}

void Enemy::Flinch() {
    GameObject* go = gameObject();
    if (Animator* a = anim_.Get()) a->SetTrigger("Hurt");
    SpriteRenderer* body = go->GetComponent<SpriteRenderer>();
    if (!body) return;
    // Only the first hit of a series saves the colour. A hit during the flinch would save the
    // tinted one, and the zombie would stay red afterwards.
    if (!flinching_) bodyColor_ = body->color;
    flinching_ = true;
    body->color = {bodyColor_.r * kFlinchTint.r, bodyColor_.g * kFlinchTint.g, bodyColor_.b * kFlinchTint.b,
                   bodyColor_.a * kFlinchTint.a};
    // Each hit gets its own number. After hits 1 and 2, the routine of hit 1 wakes, sees 2 and
    // stops, and the routine of hit 2 restores the colour.
    StartRoutine(FlinchFor(++flinchHit_));
}

Routine Enemy::FlinchFor(unsigned hit) {
    co_await Seconds(kFlinchTime);
    if (hit != flinchHit_) co_return;  // a later hit holds the red for its own time
    flinching_ = false;
    if (SpriteRenderer* body = gameObject()->GetComponent<SpriteRenderer>()) body->color = bodyColor_;
}

// Hits barricades, zombies and the player around it. Targets are collected first and hit
// afterwards, as a hit can change what is in the circle.
void Enemy::DieKamikadze() {
    GameObject* go = gameObject();
    // A chain of blasts may remove this zombie before the loop ends, so the last step asks the
    // handle and does not use the raw pointer.
    Handle<GameObject> self(go);
    Vec2 at = go->position();
    // A copy, since it is still needed for later targets when the object may be gone.
    const std::string kind = go->name;  // what hurt the player, for the run report
    zombies::PlaySound("dinamitVzriv");
    zombies::ShakeCamera(3, 0.1f);
    zombies::Spawn(explosionEffect, at, nullptr, kBlastLife);
    // Each object is hit once per blast, however many colliders it has in the circle. The hits
    // may set off other exploding zombies, whose blasts may remove objects at once (outside a
    // frame), so the targets are held by handle.
    std::vector<Handle<GameObject>> targets;
    // Holds the ids already collected; insert reports false for a second collider of the same
    // object, which is then skipped.
    std::set<uint64_t> seen;
    for (Collider2D* c : Physics2D::OverlapCircleAll(at, kBlastRadius))
        if (GameObject* o = c->gameObject(); o && seen.insert(o->InstanceId()).second)
            targets.emplace_back(o);
    for (const Handle<GameObject>& h : targets) {
        // The handle is asked again before each kind of hit, because the hit before it may have
        // removed the target.
        if (GameObject* o = h.Get()) zombies::CallOp(o, "Barrikade", "TakeDamage", kBlastDamage);
        if (GameObject* o = h.Get())
            if (Enemy* e = o->GetComponent<Enemy>()) e->TakeDamage(kBlastDamage);
        if (GameObject* o = h.Get())
            if (PlayerHealth* p = o->GetComponent<PlayerHealth>()) p->TakeDamageFrom(kBlastDamage, kind);
    }
    if (GameObject* me = self.Get()) Engine::Get().Destroy(me);
}

// Falls back to the zombie itself when no particle point is set, so the effect still appears.
void Enemy::SpawnAtParticlePoint(const TemplateRef& t, double lifetime) {
    GameObject* at = particlePoint.Get();
    if (!at) at = gameObject();
    zombies::Spawn(t, at->position(), at, lifetime);
}

// --- statuses ------------------------------------------------------------------------------------

void Enemy::TakeFire(float timeFire) {
    fireTake = timeFire;
    zombies::SetShown(flameEffect.Get(), true);
    StartRoutine(FireFor(timeFire));
}

// The flame is only a picture during the wait: TakeFire(3) shows it for 3 seconds and then takes
// 10 health in one go.
Routine Enemy::FireFor(float seconds) {
    co_await Seconds(seconds);
    zombies::SetShown(flameEffect.Get(), false);
    TakeDamage(kFireDamage);
}

// The effect lasts its own 2 seconds whatever poisonTime is; the time only sets when the single
// point of damage falls.
void Enemy::TakePoison(float poisonTime) {
    SpawnAtParticlePoint(poisonEffect, kPoisonLife);
    poisonTake = poisonTime;
    StartRoutine(PoisonFor(poisonTime));
}

Routine Enemy::PoisonFor(float seconds) {
    co_await Seconds(seconds);
    TakeDamage(kPoisonDamage);
}

// Shared start of stun, bear trap and mouse trap: the AI stops and the zombie point is hidden.
// What is switched here must be switched back in HoldFor; a plain stun shows no trap object.
void Enemy::StartHold(Hold kind, float seconds) {
    stanTime = seconds;
    SetAiDead(true);
    zombies::SetShown(zombiePoint.Get(), false);
    if (kind == Hold::BearTrap) zombies::SetShown(bearTrap.Get(), true);
    if (kind == Hold::MouseTrap) zombies::SetShown(mouseTrap.Get(), true);
    StartRoutine(HoldFor(kind, seconds));
}

Routine Enemy::HoldFor(Hold kind, float seconds) {
    co_await Seconds(seconds);
    zombies::SetShown(zombiePoint.Get(), true);
    SetAiDead(false);
    if (kind == Hold::BearTrap) zombies::SetShown(bearTrap.Get(), false);
    if (kind == Hold::MouseTrap) zombies::SetShown(mouseTrap.Get(), false);
}

void Enemy::TakeStan(float timeStan) {
    StartHold(Hold::Stun, timeStan);
}
void Enemy::BearTrap(float timeStan) {
    StartHold(Hold::BearTrap, timeStan);
}
void Enemy::MouseTrap(float timeStan) {
    StartHold(Hold::MouseTrap, timeStan);
}

// Works like StartHold but with a fixed 60 seconds and the net object, and it leaves stanTime
// alone.
void Enemy::TakeNet() {
    SetAiDead(true);
    zombies::SetShown(zombiePoint.Get(), false);
    zombies::SetShown(net.Get(), true);
    StartRoutine(NetFor());
}

Routine Enemy::NetFor() {
    co_await Seconds(kNetTime);
    zombies::SetShown(zombiePoint.Get(), true);
    SetAiDead(false);
    zombies::SetShown(net.Get(), false);
}

void Enemy::TakeFrostTomb(float time) {
    zombies::SetShown(iceTrap.Get(), true);
    tombTimer = time;
    SetAiDead(true);
    zombies::SetShown(zombiePoint.Get(), false);
    StartRoutine(TombFor(time));
}

// The zombie is free as soon as the ice breaks, while the broken pieces stay 2 seconds longer:
// with 5 seconds it moves again at 5 and the pieces go at 7.
Routine Enemy::TombFor(float seconds) {
    co_await Seconds(seconds);
    zombies::SetShown(iceTrap.Get(), false);
    SetAiDead(false);
    zombies::SetShown(zombiePoint.Get(), true);
    zombies::SetShown(iceTombBrocken.Get(), true);
    co_await Seconds(kBrokenIceTime);
    zombies::SetShown(iceTombBrocken.Get(), false);
}

// The factor given to SpeedFor must be the inverse of the one applied here, so 0.5 goes with 2.
void Enemy::TakeSlow(float timeSlow) {
    slowTime = timeSlow;
    if (EnemyAI* ai = ai_.Get()) ai->speed *= 0.5f;
    StartRoutine(SpeedFor(timeSlow, 2));
}

void Enemy::TakeFast(float timeFast) {
    fastTime = timeFast;
    if (EnemyAI* ai = ai_.Get()) ai->speed *= 2;
    StartRoutine(SpeedFor(timeFast, 0.5f));
}

// Multiplies back and does not restore a saved speed, so overlapping effects can end in any order.
// Speed 4 slowed twice goes to 2 and 1, then back to 2 and 4.
Routine Enemy::SpeedFor(float seconds, float factor) {
    co_await Seconds(seconds);
    if (EnemyAI* ai = ai_.Get()) ai->speed *= factor;
}

// Only stars and a sound. The standing still comes from TakeStan, which the "stun" swing calls
// right after it.
void Enemy::TakeDizzy() {
    SpawnAtParticlePoint(dizziStarsEffect, kDizzyLife);
    zombies::PlaySound("Dizzy");
}

void Enemy::TakeLongDizzy() {
    SpawnAtParticlePoint(dizziStarsLongEffect, kLongDizzyLife);
    zombies::PlaySound("Dizzy");
}

void Enemy::TakeZZZ() {
    SpawnAtParticlePoint(zzzEffect, kSleepLife);
}
void Enemy::TakeBubble() {
    SpawnAtParticlePoint(babbleEffect, kBubbleLife);
}

// The first hit raises the counter to 1 and shows the first arrow, the second to 2 and the second
// arrow; from 3 on, each hit shows the third. The routines keep the counter's address, so it must
// be a field of the zombie and never a local variable.
void Enemy::StickArrow(int& counter, Handle<GameObject> first, Handle<GameObject> second,
                       Handle<GameObject> third) {
    int old = counter++;
    if (old == 0) {
        zombies::SetShown(first.Get(), true);
        StartRoutine(ArrowFor(first, &counter, false));
    }
    if (counter == 2) {
        zombies::SetShown(second.Get(), true);
        StartRoutine(ArrowFor(second, &counter, false));
    }
    if (counter > 2) {
        zombies::SetShown(third.Get(), true);
        StartRoutine(ArrowFor(third, &counter, true));
    }
}

// Hides the arrow after 3 seconds and takes one off the counter; for the third arrow it clears the
// counter, which can stand above 3 after further hits.
Routine Enemy::ArrowFor(Handle<GameObject> arrow, int* counter, bool resetToZero) {
    co_await Seconds(kArrowTime);
    zombies::SetShown(arrow.Get(), false);
    if (resetToZero)
        *counter = 0;
    else
        --*counter;
}

void Enemy::TakeBowArrow() {
    StickArrow(numberBowArrow, arrowBow1, arrowBow2, arrowBow3);
}
// Has its own counter and arrow objects, so these arrows and those of TakeBowArrow can show side
// by side, up to three of each.
void Enemy::TakeArbaletArrow() {
    StickArrow(numberArbaletArrow, arrowArbalet1, arrowArbalet2, arrowArbalet3);
}

LS_COMPONENT(Enemy) {
    LS_FIELDS(Enemy, maxHealth, healthBar, hpBarObject, bloodEffect, zombiePoint, particlePoint,
              deathCoinsPrefab, deathCoinsPrefabBoss, deathCoinsPrefab1Coins, isBoss, isKamikadze,
              isKanalisationOrForestLevel, explosionEffect, flameEffect, iceTrap, iceTombBrocken, bearTrap,
              mouseTrap, net, dizziStarsEffect, dizziStarsLongEffect, zzzEffect, babbleEffect, poisonEffect,
              arrowBow1, arrowBow2, arrowBow3, arrowArbalet1, arrowArbalet2, arrowArbalet3);
    LS_OPS(Enemy, TakeDamage, DieKamikadze, TakeFire, TakePoison, TakeStan, BearTrap, MouseTrap, TakeNet,
           TakeFrostTomb, TakeSlow, TakeFast, TakeDizzy, TakeLongDizzy, TakeZZZ, TakeBubble, TakeBowArrow,
           TakeArbaletArrow);
}

}  // namespace ls
