/*
 * Launches thrown things along their facing and ends most of them at their first contact. The base
 * Start sets the velocity once, and the bottle and the flare call it before their own start-up
 * work. Plates, snowball and plane send both trigger and collision contacts into Meet, which lets
 * one contact through and runs the subclass hooks HitZombie, Impact and Sound around the shared
 * effect and removal. The flare has no contact handler and goes by time alone.
 */
#include "weapons/explosives/thrown.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/math.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/view/view.h"
#include "weapons/explosives/blast.h"
#include "zombies/enemy.h"

namespace ls {

namespace {

// How far below a broken bottle the fire looks for the floor: a bottle that breaks on a zombie
// sets the floor under it alight, not the air at the zombie's chest.
constexpr float kFloorSearch = 3;

// A triangle wave that climbs from 0 to length and back, with a period of twice the length. For
// length 4, t = 3 gives 3, t = 5 gives 8 - 5 = 3 and t = 8 gives 0. A length of zero or less
// returns 0, which also keeps a zero divisor out of fmod.
float PingPong(double t, float length) {
    if (length <= 0) return 0;
    double m = std::fmod(std::fabs(t), 2.0 * length);
    return static_cast<float>(m <= length ? m : 2.0 * length - m);
}

}  // namespace

void ThrownObject::Start() {
    if (!rb) rb = gameObject()->GetComponent<Rigidbody2D>();
    if (Rigidbody2D* body = rb.Get()) body->SetVelocity(gameObject()->right() * speed);
}

// --- the fire bottle ----------------------------------------------------------------------------

void Molotov::Start() {
    ThrownObject::Start();
    GameObject* at = fusesparkPoint.Get();
    if (!at) at = gameObject();
    explosives::Spawn(fuseflashEffect, at->position(), at->rotation(), at);
}

void Molotov::OnCollisionEnter2D(const Collision2D&) {
    if (broken) return;
    // Set before anything is spawned, so a second collision reported before the removal takes
    // effect cannot light a second fire.
    broken = true;
    Vec2 at = gameObject()->position();
    // The mask limits the ray to the Ground layer, so the zombie that broke the bottle does not
    // stop it. With no floor within 3 units, the fire starts at the break point itself.
    RaycastHit2D floor = Physics2D::Raycast(at, {0, -1}, kFloorSearch, Layers::GetMask({"Ground"}));
    if (floor) at = floor.point;
    explosives::Spawn(effectGoreniya, at);
    explosives::Spawn(tochkaGorenia, at);
    explosives::PlaySound("Molotov");
    gameObject()->SetActive(false);
    Engine::Get().Destroy(gameObject());
}

// --- the flare ----------------------------------------------------------------------------------

void Flare::Start() {
    ThrownObject::Start();
    explosives::PlaySound("flare");
    Engine::Get().Destroy(gameObject(), kLifetime);
}

void FlareLight::Update() {
    // The clamp cuts the top off the wave. With the defaults the period is 8 s: the intensity
    // climbs from 0.9 to 1.5 in the first second, holds for 6 s and falls back in the last.
    const float intensity = Lerp(minRange, maxRange, Clamp01(PingPong(Time::time(), flickerSpeed)));
    for (auto& c : gameObject()->components())
        if (auto* light = dynamic_cast<Light2D*>(c.get())) light->intensity = intensity;
}

// --- plates, snowball, plane --------------------------------------------------------------------

void ThrownHitter::OnTriggerEnter2D(Collider2D* other) {
    Meet(other ? other->gameObject() : nullptr);
}

void ThrownHitter::OnCollisionEnter2D(const Collision2D& c) {
    Meet(c.gameObject);
}

// The first contact uses the thing up whether or not it is a zombie. The flag goes up before the
// hooks run, so a trigger and a collision from the same impact count once.
void ThrownHitter::Meet(GameObject* other) {
    if (hit) return;
    hit = true;
    if (Enemy* e = explosives::ZombieOf(other)) HitZombie(*e);
    GameObject* go = gameObject();
    explosives::Spawn(impactEffect, go->position());
    Impact();
    explosives::PlaySound(Sound());
    Engine::Get().Destroy(go);
}

void Plates::HitZombie(Enemy& e) {
    e.TakeDamage(damage);
}

void Snowball::HitZombie(Enemy& e) {
    e.TakeDamage(damage);
}

// Runs on a miss as well as on a hit, so the zone appears wherever the ball ends.
void Snowball::Impact() {
    explosives::Spawn(snowZone, gameObject()->position());
}

void PaperPlane::HitZombie(Enemy& e) {
    e.TakeDamage(damage);
    e.TakeDizzy();
    e.TakeStan(stunTime);
}

LS_COMPONENT(Molotov) {
    LS_FIELDS(Molotov, speed, rb, effectGoreniya, tochkaGorenia, fuseflashEffect, fusesparkPoint, delay,
              radius, force, countdown);
}
LS_COMPONENT(Flare) {
    LS_FIELDS(Flare, speed, rb);
}
LS_COMPONENT(FlareLight) {
    LS_FIELDS(FlareLight, minRange, maxRange, flickerSpeed);
}
LS_COMPONENT(Plates) {
    LS_FIELDS(Plates, speed, damage, rb, impactEffect);
}
LS_COMPONENT(Snowball) {
    LS_FIELDS(Snowball, speed, damage, rb, impactEffect, snowZone);
}
LS_COMPONENT_NAMED(PaperPlane, "Plane") {
    LS_FIELDS(PaperPlane, speed, damage, stunTime, rb, impactEffect);
}

}  // namespace ls
