/*
 * Counts down a fuse and sets off the object's own effect once. Start loads the countdown and, for
 * thrown objects, gives the body its velocity; Update lowers the countdown and calls the
 * subclass's Explode. The blast types then damage a circle through explosives::Blast, the
 * flash-bang passes its own callbacks, and the gas grenades leave a cloud behind. Each Explode
 * ends by destroying the object, so whatever must outlast it is spawned without a parent.
 */
#include "weapons/explosives/fused.h"

#include "platform/core/engine.h"
#include "platform/core/time.h"
#include "platform/physics/rigidbody2d.h"
#include "player/player_health.h"
#include "weapons/explosives/blast.h"
#include "zombies/enemy.h"

namespace ls {

void FusedObject::Start() {
    countdown = delay;
    // Placed objects stop here, with the countdown already set, so they burn down without needing
    // a body.
    if (!thrown_) return;
    if (!rb) rb = gameObject()->GetComponent<Rigidbody2D>();
    // The velocity is set once, not each frame, so gravity and collisions can change the flight
    // afterwards.
    if (Rigidbody2D* body = rb.Get()) body->SetVelocity(gameObject()->right() * speed);
}

void FusedObject::Update() {
    countdown -= Time::deltaTime();
    // A long frame may carry the countdown past zero: 0.01 s left and a 0.05 s frame give -0.04,
    // and the fuse goes off in that frame.
    if (countdown > 0 || hasExploded) return;
    // Set before Explode, so an Update that still runs before the object is gone cannot set it off
    // again.
    hasExploded = true;
    Explode();
}

void FusedObject::LightFuse(const TemplateRef& spark, const TemplateRef& flash,
                            const Handle<GameObject>& point, bool sound) {
    // Without a fuse tip the effects attach to the object itself. Either way they are its children
    // or deeper, and travel with it in flight.
    GameObject* at = point.Get();
    if (!at) at = gameObject();
    explosives::Spawn(spark, at->position(), at->rotation(), at);
    explosives::Spawn(flash, at->position(), at->rotation(), at);
    if (sound) explosives::PlaySound("FuseBomba");
}

void FusedBlast::BlastNow() {
    explosives::Blast(gameObject()->position(), radius, damage);
    // The object is looked up again because the blast may already have removed it.
    if (GameObject* go = gameObject()) Engine::Get().Destroy(go);
}

// --- the grenade, the stick, the bomb and the timed dynamite --------------------------------------

Grenade::Grenade() {
    damage = 60;
    radius = 5;
}

// The visual is spawned before BlastNow, while the object's position can still be read; DinamitOne
// and Bomba keep the same order.
void Grenade::Explode() {
    explosives::PlaySound("GranadeExp");
    explosives::Spawn(explosionEffect, gameObject()->position());
    explosives::ShakeCamera(3, 0.1f);
    BlastNow();
}

void FusedWithSpark::Start() {
    // The base Start must stay in this override, or the countdown would remain 0 and the fuse
    // would run out on the first Update.
    FusedObject::Start();
    LightFuse(fusesparkEffect, fuseflashEffect, fusesparkPoint, true);
}

DinamitOne::DinamitOne() {
    damage = 80;
    radius = 4;
}

void DinamitOne::Explode() {
    explosives::Spawn(explosionEffect, gameObject()->position());
    explosives::ShakeCamera(3, 0.1f);
    BlastNow();
}

Bomba::Bomba() {
    damage = 100;
    radius = 3;
}

void Bomba::Explode() {
    explosives::Spawn(explosionEffect, gameObject()->position());
    explosives::ShakeCamera(3, 0.1f);
    explosives::PlaySound("dinamitVzriv");
    BlastNow();
}

Dinamit::Dinamit() {
    damage = 90;
    delay = 7;
    radius = 4;
    // Turns off the throw in FusedObject::Start, so `speed` and `rb` have no effect on this type.
    thrown_ = false;
}

void Dinamit::Explode() {
    Vec2 at = gameObject()->position();
    explosives::ShakeCamera(4, 0.1f);
    explosives::PlaySound("dinamitVzriv");
    // The blast may remove this object at once (a chain through exploding zombies never reaches
    // it, but the visual is placed from the position taken before).
    explosives::Blast(at, radius, damage);
    explosives::Spawn(explosionEffect, at);
    if (GameObject* go = gameObject()) Engine::Get().Destroy(go);
}

// --- the flash-bang and the gas grenades ----------------------------------------------------------

void Flashka::Explode() {
    Vec2 at = gameObject()->position();
    explosives::PlaySound("FlashkaExp");
    explosives::Spawn(explosionEffect, at);
    explosives::Spawn(smokeEffect, at);
    // Copied so that the callbacks capture a plain number and do not reach back into this
    // component while targets are being hurt.
    const int hurt = damage;
    explosives::ForEachInCircle(
        at, radius,
        [hurt](Enemy& e) {
            e.TakeDamage(hurt);
            e.TakeStan(kStun);
            e.TakeDizzy();
        },
        [hurt](PlayerHealth& p) {
            p.TakeDamage(hurt);
            p.TakeStan(kStun);
            p.TakeDizzy();
            explosives::PlaySound("FlashkaStan");
        });
    Engine::Get().Destroy(gameObject());
}

void GasGrenade::Explode() {
    Vec2 at = gameObject()->position();
    explosives::PlaySound("VonGranataSmoke");
    explosives::Spawn(oblakoGazaEffect, at);
    // The zone gets a position but no radius or lifetime from the grenade. Having no parent, it
    // and the visual remain when the grenade is destroyed below.
    explosives::Spawn(tochkaOblakaGaza, at);
    Engine::Get().Destroy(gameObject());
}

// --- registration -------------------------------------------------------------------------------

#define LS_FUSE_FIELDS(T) LS_FIELDS(T, speed, delay, countdown, rb, hasExploded)

LS_COMPONENT(Grenade) {
    LS_FUSE_FIELDS(Grenade);
    LS_FIELDS(Grenade, damage, radius, explosionEffect, force);
}
LS_COMPONENT(DinamitOne) {
    LS_FUSE_FIELDS(DinamitOne);
    LS_FIELDS(DinamitOne, damage, radius, explosionEffect, fusesparkEffect, fuseflashEffect, fusesparkPoint);
}
LS_COMPONENT(Bomba) {
    LS_FUSE_FIELDS(Bomba);
    LS_FIELDS(Bomba, damage, radius, explosionEffect, fusesparkEffect, fuseflashEffect, fusesparkPoint,
              force);
}
// Lists its fields without LS_FUSE_FIELDS, leaving out the throw fields that a placed object does
// not use.
LS_COMPONENT(Dinamit) {
    LS_FIELDS(Dinamit, damage, delay, radius, countdown, explosionEffect, fusesparkEffect, fuseflashEffect,
              fusesparkPoint);
}
LS_COMPONENT(Flashka) {
    LS_FUSE_FIELDS(Flashka);
    LS_FIELDS(Flashka, damage, radius, explosionEffect, smokeEffect);
}
LS_COMPONENT(GazGranata) {
    LS_FUSE_FIELDS(GazGranata);
    LS_FIELDS(GazGranata, oblakoGazaEffect, tochkaOblakaGaza, radius);
}
LS_COMPONENT(VonGranata) {
    LS_FUSE_FIELDS(VonGranata);
    LS_FIELDS(VonGranata, oblakoGazaEffect, tochkaOblakaGaza, radius);
}

}  // namespace ls
