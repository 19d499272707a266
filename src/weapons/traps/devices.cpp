/*
 * Drives six devices that act without being held, each from its own timer, button press or
 * contact. Countdowns run in Update, while the snake's bite beat and the rising and waking delays
 * are scheduled calls made in Start. When a device acts it goes through the shared traps helpers
 * for sound, camera shake, effects and area damage, then hands its object to the engine for
 * removal. A flag set or cleared at that moment keeps a further Update or contact from acting
 * twice.
 */
#include "weapons/traps/devices.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/view/view.h"
#include "player/player_health.h"
#include "weapons/traps/trap_calls.h"
#include "zombies/enemy.h"
#include "zombies/enemy_ai.h"

namespace ls {

namespace {

using traps::Facing;

// Writes the body it finds back into the caller's handle, so the component search runs only while
// the handle is empty. Returns null when the object has no body, which callers check.
Rigidbody2D* BodyOf(Handle<Rigidbody2D>& rb, GameObject* go) {
    if (!rb.Get()) rb = go->GetComponent<Rigidbody2D>();
    return rb.Get();
}

}  // namespace

// --- decoy duck ----------------------------------------------------------------------------------

void Duck::Start() {
    countdown = delay;
    // The speed is given once here and not renewed in Update, so physics may slow or stop the duck
    // before it quacks.
    if (Rigidbody2D* body = BodyOf(rb, gameObject())) body->SetVelocity(Facing(gameObject()) * speed);
}

void Duck::Update() {
    if (hasExploded) return;
    countdown -= Time::deltaTime();
    if (countdown > 0) return;
    hasExploded = true;
    traps::PlaySound("duckSound");
    Vec2 at = gameObject()->position();
    // With sendInformation already on, the duck still quacks and leaves but lures nobody. The
    // lured zombies all get the same point, read once at the quack, even if the duck moves
    // afterwards.
    if (!sendInformation)
        for (const Handle<GameObject>& h : traps::ObjectsInCircle(at, kRadius))
            if (GameObject* o = h.Get())
                if (EnemyAI* ai = o->GetComponent<EnemyAI>()) ai->Duck(at.x, at.y);
    sendInformation = true;
    Engine::Get().Destroy(gameObject(), kStaysFor);
}

// --- remote bomb ---------------------------------------------------------------------------------

void Improv::CanAttack() {
    canAttack = true;
}

void Improv::Update() {
    if (!canAttack) return;
    // Cleared first, so one press gives one blast.
    canAttack = false;
    Vec2 at = gameObject()->position();
    traps::Blast(at, radius, damage);
    traps::PlaySound("dinamitVzriv");
    traps::ShakeCamera(4, 0.1f);
    traps::Spawn(explosionEffect, at);
    Engine::Get().Destroy(gameObject());
}

// --- snake -------------------------------------------------------------------------------------

void Snake::Start() {
    canAttack = false;
    // A bite is ready from the start, so the snake can strike as soon as it is raised. The beat
    // runs from the placing and not from the last bite: a bite at 7 s can be followed by another
    // from 9 s.
    yesPlayer = true;
    InvokeRepeating(kBiteEvery, kBiteEvery, [this] { yesPlayer = yesEnemy = true; });
}

void Snake::CanAttack() {
    traps::PlaySound("SnakeRise");
    traps::SetShown(startSnake, false);
    traps::SetShown(gotovoSnake, true);
    if (Animator* a = anim.Get()) a->SetTrigger("Rise");
    Invoke(1, [this] {
        if (Animator* a = anim.Get()) a->SetBool("Idle", true);
    });
    // Set at once, so biting and the life countdown begin with the next Update, without waiting
    // for the Idle call 1 s later.
    canAttack = true;
}

void Snake::Update() {
    if (!canAttack || gone_) return;
    countdown -= Time::deltaTime();
    if (yesPlayer) {
        GameObject* at = attackPoint.Get() ? attackPoint.Get() : gameObject();
        if (traps::Victim v = traps::FirstVictim(at->position(), radius)) {
            if (Animator* a = anim.Get()) {
                a->SetBool("Idle", false);
                a->SetTrigger("Attack");
            }
            traps::PlaySound("SnakeAttack");
            // A victim that is not a zombie is taken to be the player.
            if (v.zombie) {
                v.zombie->TakeDamage(damage);
                v.zombie->TakePoison(1);
            } else {
                v.player->TakeDamage(damage);
                v.player->TakePoison(1);
            }
            // Used up only by a bite that lands; with nobody in reach the bite stays ready.
            yesPlayer = false;
        }
    }
    // Checked after the bite, so the snake can still strike in its last frame.
    if (countdown > 0) return;
    gone_ = true;
    Engine::Get().Destroy(gameObject());
}

// --- mine-ball -----------------------------------------------------------------------------------

void Mineshar::Start() {
    canExp = false;
    traps::PlaySound("Mineshar");
    // The second delay starts inside the first, so the mine is live 3 + 2 = 5 s after Start.
    Invoke(3, [this] {
        if (Animator* a = skelet.Get()) a->SetTrigger("Rise");
        Invoke(2, [this] {
            canExp = true;
            if (Animator* a = skelet.Get()) a->SetTrigger("Idle");
        });
    });
}

void Mineshar::OnCollisionEnter2D(const Collision2D&) {
    GoOff();
}

void Mineshar::OnTriggerEnter2D(Collider2D*) {
    GoOff();
}

void Mineshar::GoOff() {
    // A touch before the mine is live is dropped, not remembered for later.
    if (!canExp) return;
    // Cleared before the blast, because the collision and trigger handlers both lead here and may
    // report the same contact.
    canExp = false;
    Vec2 at = gameObject()->position();
    traps::Spawn(explosionEffect, at);
    traps::ShakeCamera(3, 0.1f);
    traps::PlaySound("pushkaExp");
    traps::Blast(at, radius, damage);
    gameObject()->SetActive(false);
    Engine::Get().Destroy(gameObject());
}

// --- gnome bomb ----------------------------------------------------------------------------------

void dwarf::Start() {
    Invoke(2, [this] {
        move = true;
        traps::PlaySound("Dwarf");
    });
}

void dwarf::Update() {
    if (!move || gone_) return;
    GameObject* go = gameObject();
    if (Rigidbody2D* body = BodyOf(rb, go)) {
        Vec2 v = body->velocity();
        // Only the sideways speed is renewed each frame; the vertical part is kept so the gnome
        // still falls off edges.
        body->SetVelocity({Facing(go).x * speed, v.y});
    }
    coldown -= Time::deltaTime();
    // Counts walking time only, so with the defaults the first search comes about 6 s after Start.
    // With nothing in reach the gnome walks on and searches again every frame.
    if (coldown > 0) return;
    Vec2 at = go->position();
    for (const Handle<GameObject>& h : traps::ObjectsInCircle(at, radius)) {
        GameObject* o = h.Get();
        if (!o || o == go) continue;
        bool hit = traps::DamageBarricade(o, damage);
        if (traps::Victim v = traps::VictimOf(h.Get())) {
            if (v.zombie) v.zombie->TakeDamage(damage);
            if (v.player) v.player->TakeDamage(damage);
            hit = true;
        }
        // Damage above goes to everything found in the circle, but the effect, shake and sound
        // come once, at the first hit.
        if (!hit || gone_) continue;
        gone_ = true;
        traps::Spawn(effectVzriva, at);
        traps::ShakeCamera(3, 0.1f);
        traps::PlaySound("granatometExp");
    }
    if (!gone_) return;
    go->SetActive(false);
    Engine::Get().Destroy(go);
}

// --- firework rocket -----------------------------------------------------------------------------

void Firework::Start() {
    countdown = delay;
    traps::PlaySound("FuseBomba");
}

void Firework::Update() {
    if (gone_) return;
    // Once the fuse is out this block is skipped, and the frame that ends it already runs the
    // burning part below.
    if (countdown > 0) {
        countdown -= Time::deltaTime();
        if (countdown > 0) return;
    }
    GameObject* go = gameObject();
    traps::SetShown(fireworkFuseSpark, false);
    traps::SetShown(fireworkFire, true);
    if (GameObject* fire = fireworkFire.Get()) {
        // A triangle wave from 0.7 up to 1 and back, with a period of 0.6 in t, or 1.2 s of game
        // time. At t = 0.2 the scale is 0.9; at t = 0.45 it is 0.7 + 0.6 - 0.45 = 0.85.
        float t = std::fmod(static_cast<float>(Time::time()) * 0.5f, 2 * (maximum - minimum));
        float s = minimum + (t <= maximum - minimum ? t : 2 * (maximum - minimum) - t);
        fire->localScale = {s, s};
    }
    float dt = Time::deltaTime();
    newcount -= dt;
    newcountPusk -= dt;
    // The step is per frame, not per second. With both counters at their default 4 they run out
    // together, so the rocket climbs one unit and goes off there in the same frame.
    if (newcount <= 0) go->SetPosition(go->position() + Vec2{0, 1});
    if (newcountPusk > 0) return;
    gone_ = true;
    Vec2 at = go->position();
    traps::ShakeCamera(4, 0.1f);
    traps::PlaySound("Firework");
    traps::Blast(at, radius, damage);
    traps::Spawn(explosionEffect, at);
    Engine::Get().Destroy(go);
}

LS_COMPONENT(Duck) {
    LS_FIELDS(Duck, speed, delay, countdown, rb, hasExploded, sendInformation);
}
LS_COMPONENT(Improv) {
    LS_FIELDS(Improv, radius, damage, explosionEffect, canAttack);
    LS_OPS(Improv, CanAttack);
}
// The private gone_ guard is not among the listed fields, here or for dwarf and Firework.
LS_COMPONENT(Snake) {
    LS_FIELDS(Snake, countdown, radius, damage, attackPoint, anim, startSnake, gotovoSnake, canAttack,
              yesPlayer, yesEnemy);
    LS_OPS(Snake, CanAttack);
}
LS_COMPONENT(Mineshar) {
    LS_FIELDS(Mineshar, radius, delay, damage, explosionEffect, skelet, canExp);
}
LS_COMPONENT(dwarf) {
    LS_FIELDS(dwarf, speed, radius, coldown, damage, rb, effectVzriva, move);
}
LS_COMPONENT(Firework) {
    LS_FIELDS(Firework, delay, radius, newcount, newcountPusk, countdown, damage, rb, explosionEffect,
              fireworkSprite, fireworkFire, fireworkFuseSpark);
}

}  // namespace ls
