/*
 * Runs timed areas that burn, slow, poison or freeze whoever stands in them. The base class owns
 * the timing: Start sets the lifetime and the repeating re-arm, and Update passes the flags by
 * reference to explosives::TouchArmed, which clears a flag and calls back into the subclass's
 * OnZombie, OnPlayer or OnBarricade. The subclasses supply numbers in their constructors, which
 * Start reads later, and the effect applied on a touch.
 */
#include "weapons/explosives/effect_zones.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "player/player_health.h"
#include "weapons/explosives/blast.h"
#include "zombies/enemy.h"

namespace ls {

void EffectZone::Start() {
    // Overwrites whatever `countdown` held before, so `delay` is the value that sets the lifetime.
    countdown = delay;
    ArmAtStart();
    if (armEvery_ > 0)
        InvokeRepeating(
            firstArm_, armEvery_, [this] { Rearm(); }, "YESORNO");
}

// Flags do not add up: two re-armings within one frame still give one touch per kind of target in
// the next Update.
void EffectZone::Rearm() {
    yesPlayer = yesEnemy = true;
    yesBarrikade = reachesBarricades_;
}

void EffectZone::Update() {
    countdown -= Time::deltaTime();
    // These are named locals because ArmedTouch stores references to them, and they must live
    // until the call returns.
    const std::function<void(Enemy&)> zombie = [this](Enemy& e) { OnZombie(e); };
    const std::function<void(GameObject*)> barricade = [this](GameObject* o) { OnBarricade(o); };
    const std::function<void(PlayerHealth&)> player = [this](PlayerHealth& p) { OnPlayer(p); };
    explosives::TouchArmed(gameObject()->position(), radius,
                           {yesEnemy, zombie, yesBarrikade, barricade, yesPlayer, player});
    // Checked after the touch, so an armed flag can still act in the frame in which the time runs
    // out.
    if (countdown <= 0) Engine::Get().Destroy(gameObject());
}

// --- burning ground -----------------------------------------------------------------------------

TochkaGoreniaMolotov::TochkaGoreniaMolotov() {
    delay = 10;
    radius = 5;
    reachesBarricades_ = true;
}
// A lone zombie that stays in the fire for the full 10 s is touched at about 1, 1.5, 2 and so on
// up to 9.5 s: some 18 times, or 90 direct damage at 5 a touch.
void TochkaGoreniaMolotov::OnZombie(Enemy& e) {
    e.TakeFire(kFire);
    e.TakeDamage(damage);
}
void TochkaGoreniaMolotov::OnPlayer(PlayerHealth& p) {
    p.TakeFire(kFire);
    p.TakeDamage(damage);
}
void TochkaGoreniaMolotov::OnBarricade(GameObject* b) {
    explosives::DamageBarricade(b, kBarricadeDamage);
}

// --- clouds -------------------------------------------------------------------------------------

TochkaOblakaGaza::TochkaOblakaGaza() {
    delay = 10;
    radius = 7;
}
void TochkaOblakaGaza::OnZombie(Enemy& e) {
    e.TakeSlow(kSlow);
}
void TochkaOblakaGaza::OnPlayer(PlayerHealth& p) {
    p.TakeSlow(kSlow);
}

TochkaOblakaGazaGaz::TochkaOblakaGazaGaz() {
    delay = 10;
    radius = 10;
    // Setting both values replaces the base's 1 s wait as well as its 0.5 s period, so the cloud
    // re-arms almost from the start.
    firstArm_ = armEvery_ = 0.03;
}
void TochkaOblakaGazaGaz::OnZombie(Enemy& e) {
    e.TakePoison(kPoison);
}
void TochkaOblakaGazaGaz::OnPlayer(PlayerHealth& p) {
    p.TakePoison(kPoison);
}

TochkaOblakaGazaPoison::TochkaOblakaGazaPoison() {
    delay = 5;
    radius = 5;
    firstArm_ = armEvery_ = 0.03;
}
void TochkaOblakaGazaPoison::OnZombie(Enemy& e) {
    e.TakePoison(kPoison);
}
void TochkaOblakaGazaPoison::OnPlayer(PlayerHealth& p) {
    p.TakePoison(kPoison);
}

// --- freezing snow ------------------------------------------------------------------------------

SnowflakeEffectZone::SnowflakeEffectZone() {
    delay = 6;
    radius = 2;
    // A period of 0 makes Start skip the repeating call. A flag nobody has used stays set, so a
    // target walking in late is still frozen while the zone lasts.
    armEvery_ = 0;
}
void SnowflakeEffectZone::OnZombie(Enemy& e) {
    explosives::PlaySound("iceFreezing");
    e.TakeFrostTomb(kTomb);
}
void SnowflakeEffectZone::OnPlayer(PlayerHealth& p) {
    explosives::PlaySound("iceFreezing");
    // kTomb is not passed here; the player's call relies on its own default length.
    p.TakeFrostTomb();
}

// --- registration -------------------------------------------------------------------------------

LS_COMPONENT(TochkaGoreniaMolotov) {
    LS_FIELDS(TochkaGoreniaMolotov, delay, radius, countdown, yesPlayer, yesEnemy, yesBarrikade);
}
LS_COMPONENT(TochkaOblakaGaza) {
    LS_FIELDS(TochkaOblakaGaza, delay, radius, countdown, yesPlayer, yesEnemy);
}
LS_COMPONENT(TochkaOblakaGazaGaz) {
    LS_FIELDS(TochkaOblakaGazaGaz, delay, radius, countdown, yesPlayer, yesEnemy);
}
LS_COMPONENT(TochkaOblakaGazaPoison) {
    LS_FIELDS(TochkaOblakaGazaPoison, delay, radius, countdown, yesPlayer, yesEnemy);
}
LS_COMPONENT(SnowflakeEffectZone) {
    LS_FIELDS(SnowflakeEffectZone, delay, radius, countdown, yesPlayer, yesEnemy);
}

}  // namespace ls
