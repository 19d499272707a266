/*
 * Runs the sprayers' shots, puddles and muzzle hits, and the chainsaw's look and start sound. A
 * shot flies until its first collision, when its Burst hook acts on a circle around it. A puddle
 * settles on the floor, then passes its two armed flags to a shared touch test every frame while a
 * repeating timer raises them again. Muzzle hits do their work in Awake, and the saw parts poll a
 * flag in Update.
 */
#include "weapons/sprayers/sprayer_shots.h"

#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/view/view.h"
#include "player/player_health.h"
#include "weapons/explosives/blast.h"
#include "zombies/enemy.h"

namespace ls {

namespace {
constexpr double kRearmFirst = 2, kRearmEvery = 2;
constexpr float kFoamSlow = 5, kOilFast = 1;
constexpr double kMuzzleLife = 1;
constexpr double kBlinkEvery = 0.5;
// How far below its spot a puddle looks for the floor.
constexpr float kFloorSearch = 4;
}  // namespace

// --- shots --------------------------------------------------------------------------------------

void SprayerShot::Start() {
    if (!rb) rb = gameObject()->GetComponent<Rigidbody2D>();
    if (Rigidbody2D* body = rb.Get()) body->SetVelocity(gameObject()->right() * speed);
}

void SprayerShot::OnCollisionEnter2D(const Collision2D&) {
    if (done_) return;
    // Raised before Burst, so a further collision reported before the removal cannot burst the
    // shot again.
    done_ = true;
    Burst();
    gameObject()->SetActive(false);
    Engine::Get().Destroy(gameObject());
}

void OgnemetBullet::Start() {
    SprayerShot::Start();
    GameObject* at = firePoint.Get();
    // With no fire point set, the flame goes on the shot itself.
    if (!at) at = gameObject();
    explosives::Spawn(flameEffect, at->position(), at->rotation(), at);
}

void OgnemetBullet::Burst() {
    const int hurt = damage;
    for (const Handle<GameObject>& h : explosives::ObjectsInCircle(gameObject()->position(), radius)) {
        if (GameObject* o = h.Get()) explosives::DamageBarricade(o, hurt);
        // The handle is resolved again before each step, because the step before may have removed
        // the object. A raw pointer kept across the steps could dangle.
        if (GameObject* o = h.Get())
            if (Enemy* e = o->GetComponent<Enemy>()) {
                e->TakeFire(kZombieFire);
                e->TakeDamage(hurt);
            }
        if (GameObject* o = h.Get())
            if (PlayerHealth* p = o->GetComponent<PlayerHealth>()) {
                p->TakeFire(kPlayerFire);
                // Integer division rounds down: a damage of 25 costs the player 12, and a damage
                // of 1 costs nothing.
                p->TakeDamage(hurt / 2);
            }
    }
}

void MorozometBullet::Burst() {
    // With yesExp false nobody is frozen or hurt, but OnCollisionEnter2D still removes the shot.
    if (!yesExp) return;
    yesExp = false;
    const int hurt = damage;
    explosives::ForEachInCircle(
        gameObject()->position(), radius,
        [hurt](Enemy& e) {
            e.TakeFrostTomb(kTomb);
            e.TakeDamage(hurt);
        },
        [hurt](PlayerHealth& p) { p.TakeDamage(hurt); });
}

// --- puddles ------------------------------------------------------------------------------------

void Puddle::Start() {
    GameObject* go = gameObject();
    // Steps forward by reach along the facing, then drops to the floor. From (0, 1) facing right
    // with a reach of 2 and the floor at height 0, the puddle lands at (2, 0). With no floor
    // within 4 units it stays at the forward point.
    Vec2 at = go->position() + go->right() * reach;
    RaycastHit2D floor = Physics2D::Raycast(at, {0, -1}, kFloorSearch, Layers::GetMask({"Ground"}));
    if (floor) at = floor.point;
    go->SetPosition(at);
    // The player's flag starts up and the zombies' flag stays down until the timer first fires, 2
    // s in. Both assignments overwrite whatever a template set.
    yesPlayer = true;
    yesEnemy = false;
    Engine::Get().Destroy(go, Lifetime());
    // Raises both flags at 2 s, 4 s, 6 s and so on, for as long as the puddle lasts.
    InvokeRepeating(
        kRearmFirst, kRearmEvery, [this] { yesPlayer = yesEnemy = true; }, "YESORNO");
}

void Puddle::Update() {
    bool noBarricade = false;  // a puddle leaves barricades alone
    // Left empty on purpose of the false flag beside it: calling an empty std::function throws, so
    // noBarricade must stay false.
    const std::function<void(GameObject*)> none;
    const std::function<void(Enemy&)> zombie = [this](Enemy& e) { OnZombie(e); };
    const std::function<void(PlayerHealth&)> player = [this](PlayerHealth& p) { OnPlayer(p); };
    // The flags and handlers are matched by position, in pairs: zombies, barricades, player.
    explosives::TouchArmed(gameObject()->position(), radius,
                           {yesEnemy, zombie, noBarricade, none, yesPlayer, player});
}

void Pena::OnZombie(Enemy& e) {
    e.TakeSlow(kFoamSlow);
}
void Pena::OnPlayer(PlayerHealth& p) {
    p.TakeSlow(kFoamSlow);
}
void Oil::OnZombie(Enemy& e) {
    e.TakeFast(kOilFast);
}
void Oil::OnPlayer(PlayerHealth& p) {
    p.TakeFast(kOilFast);
}

// --- muzzle hits --------------------------------------------------------------------------------

void MuzzleHit::Awake() {
    Engine::Get().Destroy(gameObject(), kMuzzleLife);
    const int hurt = damage;
    explosives::ForEachInCircle(
        gameObject()->position(), radius, [hurt](Enemy& e) { e.TakeDamage(hurt); }, nullptr);
}

void ShokerEffOff::Awake() {
    Engine::Get().Destroy(gameObject(), kMuzzleLife);
}

// --- the saw in the hand ------------------------------------------------------------------------

void SawInHandMove::Start() {
    if (!image) image = gameObject()->GetComponent<SpriteRenderer>();
    // Starts hidden, so the first OnOff shows the image.
    if (SpriteRenderer* sr = image.Get()) sr->SetEnabled(false);
}

void SawInHandMove::OnOff() {
    if (SpriteRenderer* sr = image.Get()) sr->SetEnabled(!sr->enabled());
}

void SawInHandMove::Update() {
    if (!can) return;
    // Lowered while a blink is pending so that only one routine runs at a time; Blink raises it
    // again after 0.5 s. The image therefore changes about twice a second, and a full on-off cycle
    // takes about 1 s.
    can = false;
    StartRoutine(Blink());
}

Routine SawInHandMove::Blink() {
    OnOff();
    co_await Seconds(kBlinkEvery);
    can = true;
}

void SawStartSound::Update() {
    if (!startYes) return;
    // Clears the request as it is served, so raising startYes once plays the sound once, at the
    // next Update.
    startYes = false;
    explosives::PlaySound("ChainsawStart");
}

// --- registration -------------------------------------------------------------------------------

LS_COMPONENT(OgnemetBullet) {
    LS_FIELDS(OgnemetBullet, speed, damage, radius, rb, flameEffect, firePoint);
}
LS_COMPONENT(MorozometBullet) {
    LS_FIELDS(MorozometBullet, speed, damage, radius, rb, yesExp);
}
LS_COMPONENT(Pena) {
    LS_FIELDS(Pena, radius, yesPlayer, yesEnemy, reach);
}
LS_COMPONENT(Oil) {
    LS_FIELDS(Oil, radius, yesPlayer, yesEnemy, reach);
}
LS_COMPONENT(ShokerOff) {
    LS_FIELDS(ShokerOff, radius, damage);
}
LS_COMPONENT(DeleteBallonchik) {
    LS_FIELDS(DeleteBallonchik, radius, damage);
}
LS_COMPONENT(ShokerEffOff) {}
LS_COMPONENT(SawInHandMove) {
    LS_FIELDS(SawInHandMove, image, can);
    LS_OPS(SawInHandMove, OnOff);
}
LS_COMPONENT(SawStartSound) {
    LS_FIELDS(SawStartSound, startYes);
}

}  // namespace ls
