// PlayerHealth: the status effects, each call its own timed routine.
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "player/health_bar.h"
#include "player/player_health.h"
#include "player/player_health_parts.h"
#include "player/player_movement.h"
#include "presentation/audio_manager.h"

namespace ls {

using player_health::SetShown;

namespace {
// Each speed effect ends by writing kNormalSpeed, not the speed that was there before it, so 40
// has to match the run speed the scenes set.
constexpr float kNormalSpeed = 40, kSlowSpeed = 5, kFastSpeed = 80, kBoostSpeed = 100;
constexpr float kTombSeconds = 8, kBrokenShellSeconds = 2;
constexpr float kCigaretteSeconds = 10, kAdrenalinSeconds = 60;
}  // namespace

// --- status effects ---------------------------------------------------------------------------------

GameObject* PlayerHealth::Spawn(const TemplateRef& tmpl, const Handle<GameObject>& at, bool attach) {
    if (tmpl.empty()) return nullptr;
    GameObject* point = at.Get();
    // An empty handle, such as the {} passed for the blood effect, falls back to the player's own
    // object.
    GameObject* where = point ? point : gameObject();
    // An effect that cannot be made is left out; the game goes on.
    return Engine::Get().TryInstantiate(tmpl, where->position(), where->rotation(), attach ? where : nullptr,
                                        "PLAYER");
}

// Stops movement and hides the melee and fire points together. Whoever calls Hold(true) must
// arrange the matching Hold(false); here a timed routine does it.
void PlayerHealth::Hold(bool held) {
    if (PlayerMovement* m = playerMovement.Get()) m->stopMove = held;
    SetShown(meleAttackPoint, !held);
    SetShown(firePointObj, !held);
}

void PlayerHealth::RunSpeed(float speed) {
    if (PlayerMovement* m = playerMovement.Get()) m->runSpeed = speed;
}

void PlayerHealth::TakeFire(float timeFire) {
    SetShown(flameEffect, true);
    fireTake = timeFire;
    // A burning zombie's strike sets the player alight: the burn counts as that zombie's.
    StartRoutine(FireTake(fireTake, damageSource_.empty() ? "fire" : damageSource_));
}

// The burn hurts once, by 1 point, when the flames go out. The source is a copy because the strike
// handler restores damageSource_ as soon as TakeFire returns, before the wait is over.
Routine PlayerHealth::FireTake(float seconds, std::string source) {
    co_await Seconds(seconds);
    SetShown(flameEffect, false);
    TakeDamageFrom(1, source);
}

void PlayerHealth::TakePoison(float poisonTime) {
    Spawn(poisonEffect, particlePoint, true);
    poisonTake = poisonTime;
    StartRoutine(PoisonTake(poisonTake));
}

// One point at the end of the wait, not a tick per second. It goes through TakeDamage, so armour
// takes it first and a dead player ignores it.
Routine PlayerHealth::PoisonTake(float seconds) {
    co_await Seconds(seconds);
    TakeDamageFrom(1, "poison");
}

void PlayerHealth::TakeFrostTomb() {
    SetShown(iceTrap, true);
    tombTimer = kTombSeconds;
    Hold(true);
    StartRoutine(TombTimer(tombTimer));
}

// The player is released when the ice breaks after 8 seconds; the broken shell stays 2 more and
// NoTomb hides it at 10, while he can already move.
Routine PlayerHealth::TombTimer(float seconds) {
    co_await Seconds(seconds);
    SetShown(iceTrap, false);
    Hold(false);
    SetShown(iceTombBrocken, true);
    StartRoutine(NoTomb());
}

Routine PlayerHealth::NoTomb() {
    co_await Seconds(kBrokenShellSeconds);
    SetShown(iceTombBrocken, false);
}

void PlayerHealth::TakeFrost(float) {}

void PlayerHealth::TakeDizzy() {
    Spawn(dizziStarsEffect, particlePoint, true);
    AudioManager::PlayNamed("Dizzy");
}

void PlayerHealth::TakeStan(float timeStan) {
    stanTime = timeStan;
    Hold(true);
    StartRoutine(Stan(stanTime));
}

Routine PlayerHealth::Stan(float seconds) {
    co_await Seconds(seconds);
    Hold(false);
}

void PlayerHealth::BearTrap(float timeStan) {
    BearTrapMessenger();
    CaughtInTrap(timeStan, bearTrap);
}

void PlayerHealth::MouseTrap(float timeStan) {
    MouseTrapMessenger();
    CaughtInTrap(timeStan, mouseTrap);
}

void PlayerHealth::CaughtInTrap(float timeStan, Handle<GameObject> trap) {
    stanTime = timeStan;
    Hold(true);
    SetShown(trap, true);
    StartRoutine(HeldInTrap(stanTime, trap));
}

Routine PlayerHealth::HeldInTrap(float seconds, Handle<GameObject> trap) {
    co_await Seconds(seconds);
    Hold(false);
    SetShown(trap, false);
}

void PlayerHealth::TakeSlow(float timeSlow) {
    RunSpeed(kSlowSpeed);
    slowTime = timeSlow;
    StartRoutine(TimeSlow(slowTime));
}

Routine PlayerHealth::TimeSlow(float seconds) {
    co_await Seconds(seconds);
    RunSpeed(kNormalSpeed);
}

void PlayerHealth::TakeFast(float timeFast) {
    RunSpeed(kFastSpeed);
    fastTime = timeFast;
    StartRoutine(TimeFast(fastTime));
}

Routine PlayerHealth::TimeFast(float seconds) {
    co_await Seconds(seconds);
    RunSpeed(kNormalSpeed);
}

// Costs 15 health, or 15 armour if worn; without armour, health of 15 or less means death. The
// effect ends through the timerCigara countdown in UpdateCigarette, not a routine, so a second
// cigarette sets the time back to 10 seconds instead of adding to it.
void PlayerHealth::TakeCigarete() {
    CigarettesMessenger();
    SetShown(cigareteInHand, true);
    timerCigara = kCigaretteSeconds;
    cigara = true;
    TakeDamageFrom(15, "cigarette");
    RunSpeed(kBoostSpeed);
}

void PlayerHealth::TakeAdrenalin() {
    AdrenalinMessenger();
    SetShown(adrenalinParticleInHand, true);
    RunSpeed(kBoostSpeed);
    StartRoutine(NoAdrenalin());
}

Routine PlayerHealth::NoAdrenalin() {
    co_await Seconds(kAdrenalinSeconds);
    SetShown(adrenalinParticleInHand, false);
    RunSpeed(kNormalSpeed);
}

// Needs one call per frame, since each call takes off one frame's deltaTime. Clearing cigara on
// expiry makes the reset to normal speed happen once, not on every later frame.
void PlayerHealth::UpdateCigarette() {
    if (!cigara) return;
    timerCigara -= Time::deltaTime();
    if (timerCigara < 0) {
        RunSpeed(kNormalSpeed);
        SetShown(cigareteInHand, false);
        cigara = false;
        if (HealthBar* b = healthBar.Get()) b->SetHealth(currentHealth);
    }
}

}  // namespace ls
