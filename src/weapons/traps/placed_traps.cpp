/*
 * Runs the traps that are put down, arm after a delay and then act on whoever is near. PlacedTrap
 * owns the cycle: Start calls Placed, Update counts down, calls Armed once and then Watch every
 * frame until Spend ends it and schedules removal. Traps for a single victim leave Watch to
 * SpringTrap and supply Spring; those that hit several things, fire a beam or go off unprompted
 * have their own Watch. Spending is what stops a trap from acting again, so a Watch that has acted
 * must reach Spend. The bee area, tochkaBee, stands outside this cycle and hurts on a repeating
 * beat until its time is up.
 */
#include "weapons/traps/placed_traps.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/layers.h"
#include "platform/core/time.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/physics/rigidbody2d.h"
#include "platform/view/view.h"
#include "player/player_health.h"
#include "zombies/enemy.h"

namespace ls {

using traps::Victim;

namespace {

// A zombie caught by the leg stops where it stands instead of sliding on.
void StopInPlace(Enemy* zombie) {
    // Only the sideways speed is cleared, so a zombie caught in mid-air goes on falling. A zombie
    // with no body on its own object is left as it is.
    if (auto* rb = zombie->gameObject()->GetComponent<Rigidbody2D>()) rb->SetVelocity({0, rb->velocity().y});
}

}  // namespace

// --- arming --------------------------------------------------------------------------------------

void PlacedTrap::Start() {
    countdown = delay;
    traps::SetShown(placedLook, true);
    traps::SetShown(armedLook, false);
    // Last, so that a trap's own setup comes after the shared looks are set and can override them.
    Placed();
}

// The countdown goes on below 0 once the delay is over, which lets Watch run every frame. Armed
// and the first Watch share a frame: with delay 4, the one in which the summed frame times reach 4
// s.
void PlacedTrap::Update() {
    if (spent_) return;
    countdown -= Time::deltaTime();
    if (countdown > 0) return;
    if (!armed_) {
        armed_ = true;
        traps::SetShown(placedLook, false);
        traps::SetShown(armedLook, true);
        Armed();
    }
    Watch();
}

// The first call decides when the object goes and later ones are ignored. Spring may therefore ask
// for a longer stay before SpringTrap::Watch makes its own call.
void PlacedTrap::Spend(double after) {
    if (spent_) return;
    spent_ = true;
    Engine::Get().Destroy(gameObject(), after);
}

void SpringTrap::Watch() {
    if (Victim v = traps::FirstVictim(gameObject()->position(), radius)) {
        // Spring has to come before Spend, or the delay chosen by Beehive or FlashTrap would lose
        // to the default one.
        Spring(v);
        Spend();
    }
}

// --- the traps that hold -------------------------------------------------------------------------

Trap::Trap() {
    // Set in the body because delay and radius are inherited, and an initializer list cannot set a
    // base class's members.
    delay = 4, radius = 2, damage = 50;
}
void Trap::Spring(const Victim& v) {
    // With yesTrap off nobody is hurt or held, yet Watch still spends the trap.
    if (!yesTrap) return;
    yesTrap = false;
    if (v.zombie) {
        v.zombie->TakeDamage(damage);
        v.zombie->BearTrap(timeStan);
        // Without this the zombie would keep the sideways speed it had when the trap closed.
        StopInPlace(v.zombie);
    } else {
        v.player->TakeDamage(damage);
        v.player->BearTrap(timeStan);
    }
    traps::PlaySound("BearTrap");
}

MouseTrap::MouseTrap() {
    delay = 4, radius = 1, damage = 30;
}
// Works like Trap::Spring, but with the smaller radius and damage set above and the zombie's and
// player's MouseTrap hold.
void MouseTrap::Spring(const Victim& v) {
    if (!yesTrap) return;
    yesTrap = false;
    if (v.zombie) {
        v.zombie->TakeDamage(damage);
        v.zombie->MouseTrap(timeStan);
        StopInPlace(v.zombie);
    } else {
        v.player->TakeDamage(damage);
        v.player->MouseTrap(timeStan);
    }
    traps::PlaySound("BearTrap");
}

BananaTrap::BananaTrap() {
    delay = 3, radius = 2, damage = 20;
}
// Unlike the two leg traps, this leaves the zombie's velocity alone, so it may slide on while
// stunned.
void BananaTrap::Spring(const Victim& v) {
    if (!canBanana) return;
    canBanana = false;
    if (v.zombie) {
        v.zombie->TakeDamage(damage);
        v.zombie->TakeStan(timeStan);
        v.zombie->TakeDizzy();
    } else {
        v.player->TakeDamage(damage);
        v.player->TakeStan(timeStan);
        v.player->TakeDizzy();
    }
}

TrapElectro::TrapElectro() {
    delay = 4, radius = 0.1f, damage = 100;
}
// The guard is the other way round from yesTrap: boom starts the action when false and blocks it
// when true. The effect appears at the trap, not at the victim.
void TrapElectro::Spring(const Victim& v) {
    if (boom) return;
    boom = true;
    if (v.zombie)
        v.zombie->TakeDamage(damage);
    else
        v.player->TakeDamage(damage);
    traps::PlaySound("ElectricTrap");
    traps::Spawn(effectElectro, gameObject()->position());
}

TrapFire::TrapFire() {
    delay = 4, radius = 0.1f;
}
// The victim only triggers it and takes no damage here; what follows comes from the two templates
// spawned at the trap.
void TrapFire::Spring(const Victim&) {
    if (boom) return;
    boom = true;
    traps::PlaySound("Molotov");
    traps::Spawn(effectGoreniya, gameObject()->position());
    traps::Spawn(tochkaGorenia, gameObject()->position());
}

Beehive::Beehive() {
    delay = 4, radius = 0.1f;
}
// As with TrapFire, the victim itself is not touched here. The closed look gives way to the open
// one, and the longer stay is set before Watch can ask for the default.
void Beehive::Spring(const Victim&) {
    if (boom) return;
    boom = true;
    traps::Spawn(effectBee, gameObject()->position());
    traps::Spawn(tochkaBeehive, gameObject()->position());
    traps::SetShown(land, false);
    traps::SetShown(landOpen, true);
    Spend(kOpenFor);  // the open hive stays while the bees are out
}

FlashTrap::FlashTrap() {
    delay = 4, radius = 0.1f, damage = 5;
}
void FlashTrap::Spring(const Victim& v) {
    if (boom) return;
    boom = true;
    if (v.zombie) {
        v.zombie->TakeDamage(damage);
        v.zombie->TakeDizzy();
        v.zombie->TakeStan(timeStan);
    } else {
        v.player->TakeDamage(damage);
        v.player->TakeDizzy();
        v.player->TakeStan(timeStan);
    }
    traps::SetShown(effectFlash, true);
    traps::PlaySound("cameraTrap");
    // Needs the trap to be alive 1 s from now, since it works on this object's own handles.
    Invoke(1, [this] {
        traps::SetShown(effectFlash, false);
        traps::SetShown(full, false);
        traps::SetShown(empty, true);
    });
    // 2 s leaves room for the call above: the flash shows for 1 s, then the empty look for about
    // another.
    Spend(2);
}

// --- frost and poison ----------------------------------------------------------------------------

TrapFrost::TrapFrost() {
    delay = 4, radius = 1, damage = 30;
}
void TrapFrost::Watch() {
    GameObject* go = gameObject();
    bool burst = false;
    // No guard: every victim in the circle this frame makes its own burst and freezing zone.
    for (const Handle<GameObject>& h : traps::ObjectsInCircle(go->position(), radius)) {
        if (!traps::VictimOf(h.Get())) continue;
        burst = true;
        traps::PlaySound("iceTrapExplosion");
        // Two victims in one frame give two sounds and eight spawned objects. The list holds
        // pointers, so the templates are not copied.
        for (const TemplateRef* t :
             {&coldparticleEffectexplosion, &iceExplosion, &coldParticleEffectzone, &snowflakeEffectZone})
            traps::Spawn(*t, go->position(), go->rotation());
    }
    if (!burst) return;
    traps::SetShown(mainVedro, false);
    // After the loop, so all the victims of this frame are counted before the trap is spent.
    Spend();
}

TrapPoison::TrapPoison() {
    delay = 4, radius = 2;
}
void TrapPoison::Placed() {
    // The player's flag is on from the placing, the zombies' from 1 s later. With the default 4 s
    // delay both are on by the first Watch.
    yesPlayer = true;
    InvokeRepeating(1, 0.5, [this] { yesPlayer = yesEnemy = true; });
}
void TrapPoison::Watch() {
    if (!yesPlayer && !yesEnemy) return;
    GameObject* go = gameObject();
    bool released = false;
    for (const Handle<GameObject>& h : traps::ObjectsInCircle(go->position(), radius)) {
        Victim v = traps::VictimOf(h.Get());
        // One release per kind: two zombies and the player in the circle give two releases, one
        // for the first zombie and one for the player. Spend then ends the watching.
        bool mine = (v.zombie && yesEnemy) || (v.player && yesPlayer);
        if (!mine) continue;
        (v.zombie ? yesEnemy : yesPlayer) = false;
        traps::Spawn(effectPoison, go->position());
        traps::Spawn(tochkaOblakaGaza, go->position());
        released = true;
    }
    if (released) Spend();
}

// --- mines ---------------------------------------------------------------------------------------

Mina::Mina() {
    delay = 5, radius = 2, damage = 70;
}
// Works in two passes over one list. The first only asks whether a zombie or the player is inside,
// so a barricade alone does not set the mine off; the second damages everything, barricades
// included. With one barricade and two zombies, each takes 70 and two explosions appear.
void Mina::Watch() {
    GameObject* go = gameObject();
    Vec2 at = go->position();
    std::vector<Handle<GameObject>> inside = traps::ObjectsInCircle(at, radius);
    bool setOff = false;
    for (const Handle<GameObject>& h : inside)
        if (traps::VictimOf(h.Get())) setOff = true;
    if (!setOff) return;
    for (const Handle<GameObject>& h : inside) {
        if (GameObject* o = h.Get()) traps::DamageBarricade(o, damage);
        // The handle is read again rather than kept from the first pass, because damage dealt in
        // this loop may have removed the object.
        Victim v = traps::VictimOf(h.Get());
        if (!v) continue;
        traps::Spawn(explosionEffect, at);
        if (v.zombie)
            v.zombie->TakeDamage(damage);
        else
            v.player->TakeDamage(damage);
    }
    Spend();
}

Claymore::Claymore() {
    delay = 5, radius = 1, damage = 90;
}
void Claymore::Placed() {
    traps::PlaySound("ClaymoreDrop");
    // Hidden until Armed, so the visible rays tell that the mine is live.
    traps::SetShown(rays, false);
}
void Claymore::Armed() {
    traps::SetShown(rays, true);
    traps::PlaySound("ClaymoreLaser");
}
// Unlike Mina, one pass is enough, because a barricade in the radius also fires it. The sound
// plays for each thing hit, the explosion appears only for a zombie or the player.
void Claymore::Watch() {
    GameObject* go = gameObject();
    Vec2 at = go->position();
    bool fired = false;
    for (const Handle<GameObject>& h : traps::ObjectsInCircle(at, radius)) {
        bool hit = false;
        if (GameObject* o = h.Get()) hit = traps::DamageBarricade(o, damage);
        if (Victim v = traps::VictimOf(h.Get())) {
            traps::Spawn(explosionEffect, at);
            if (v.zombie)
                v.zombie->TakeDamage(damage);
            else
                v.player->TakeDamage(damage);
            hit = true;
        }
        if (!hit) continue;
        traps::PlaySound("dinamitVzriv");
        fired = true;
    }
    if (fired) Spend();
}

Microwave::Microwave() {
    delay = 8, radius = 4, damage = 40;
}
void Microwave::Placed() {
    traps::PlaySound("Microwave");
}
// Looks for no victim: it goes off in the first armed frame, 8 s after the placing by default,
// whoever is near.
void Microwave::Watch() {
    Vec2 at = gameObject()->position();
    traps::ShakeCamera(4, 0.1f);
    traps::PlaySound("dinamitVzriv");
    traps::Blast(at, radius, damage);
    traps::Spawn(explosionEffect, at);
    Spend();
}

// --- light projector ---------------------------------------------------------------------------

ProjectorTrap::ProjectorTrap() {
    // The radius is 0 because Watch casts a ray and searches no circle.
    delay = 4, radius = 0;
}
void ProjectorTrap::Placed() {
    traps::SetShown(cameraTrap, false);
    // Two members differ only in the case of their first letter: this one is the object shown and
    // hidden, lineRendererProjector is the component that gets the beam's points.
    traps::SetShown(LineRendererProjector, false);
}
void ProjectorTrap::Watch() {
    // Fires in the first armed frame without waiting for anyone to come near.
    if (yes) return;
    yes = true;
    traps::PlaySound("cameraTrap");
    traps::SetShown(cameraTrap, true);
    GameObject* from = LightPoint.Get() ? LightPoint.Get() : gameObject();
    const Vec2 origin = from->position(), dir = traps::Facing(from);
    // Used as the beam's end when the ray meets nothing that stops it.
    Vec2 end = origin + dir * kEmptyBeam;
    // The beam stops at the first solid thing or zombie; the player and the trigger areas of the
    // house (ladders, zones) let it through.
    const uint32_t mask = Layers::GetMask({"Ground", "Hatch", "Enemy", "Barricade"});
    // The loop ends at the first hit it accepts, so it counts on hits being ordered from near to
    // far.
    for (const RaycastHit2D& hit : Physics2D::RaycastAll(origin, dir, Physics2D::kInfinity, mask)) {
        GameObject* o = hit.collider ? hit.collider->gameObject() : nullptr;
        if (!o || o->IsDestroying()) continue;
        Enemy* zombie = o->GetComponentInParent<Enemy>();
        // A trigger stops the beam only when it sits on the zombie's own object. Trigger areas on
        // a zombie's children, and those that belong to no zombie, let it through.
        if (hit.collider->isTrigger && (!zombie || zombie->gameObject() != o)) continue;
        end = hit.point;
        // A dead zombie still ends the beam but is not dazed or stunned.
        if (zombie && !zombie->death) {
            zombie->TakeLongDizzy();
            zombie->TakeStan(timeStan);
        }
        break;
    }
    if (LineRenderer* beam = lineRendererProjector.Get()) {
        // The two points are world positions, so they must not be read relative to the line's own
        // object.
        beam->useWorldSpace = true;
        beam->points = {origin, end};
    }
    traps::SetShown(LineRendererProjector, true);
    // The trap is spent at once and only its picture stays, so the ray is cast a single time.
    Spend(kBeamShows);
}

// --- bees ----------------------------------------------------------------------------------------

void tochkaBee::Start() {
    yesPlayer = true;
    // The player can be stung from the first frame, zombies and barricades only from 1 s on. After
    // that each kind is ready again every 0.5 s.
    InvokeRepeating(1, 0.5, [this] { yesPlayer = yesEnemy = yesBarrikade = true; });
    Engine::Get().Destroy(gameObject(), delay);
}

// Each kind has its own flag, so one beat hurts at most one zombie, one barricade and the player.
// Three zombies inside share the stings: the first in the list takes this one. A flag stays on
// until something of its kind is found.
void tochkaBee::Update() {
    if (!yesPlayer && !yesEnemy && !yesBarrikade) return;
    for (const Handle<GameObject>& h : traps::ObjectsInCircle(gameObject()->position(), radius)) {
        if (yesBarrikade)
            if (GameObject* o = h.Get(); o && traps::DamageBarricade(o, 1)) yesBarrikade = false;
        Victim v = traps::VictimOf(h.Get());
        if (v.zombie && yesEnemy) {
            yesEnemy = false;
            v.zombie->TakeDamage(damage);
        } else if (v.player && yesPlayer) {
            yesPlayer = false;
            v.player->TakeDamage(damage);
        }
    }
}

// --- registration --------------------------------------------------------------------------------

#define LS_TRAP_FIELDS(T) LS_FIELDS(T, delay, radius, damage, countdown, placedLook, armedLook)

// The shared trap fields are listed first, then the trap's own. The running state armed_ and
// spent_ appears in none of these lists.
LS_COMPONENT(Trap) {
    LS_TRAP_FIELDS(Trap);
    LS_FIELDS(Trap, timeStan, yesTrap);
}
LS_COMPONENT(MouseTrap) {
    LS_TRAP_FIELDS(MouseTrap);
    LS_FIELDS(MouseTrap, timeStan, yesTrap);
}
LS_COMPONENT(BananaTrap) {
    LS_TRAP_FIELDS(BananaTrap);
    LS_FIELDS(BananaTrap, timeStan, canBanana);
}
LS_COMPONENT(TrapElectro) {
    LS_TRAP_FIELDS(TrapElectro);
    LS_FIELDS(TrapElectro, effectElectro, boom);
}
LS_COMPONENT(TrapFire) {
    LS_TRAP_FIELDS(TrapFire);
    LS_FIELDS(TrapFire, effectGoreniya, tochkaGorenia, boom);
}
LS_COMPONENT(Beehive) {
    LS_TRAP_FIELDS(Beehive);
    LS_FIELDS(Beehive, land, landOpen, effectBee, tochkaBeehive, boom);
}
LS_COMPONENT(FlashTrap) {
    LS_TRAP_FIELDS(FlashTrap);
    LS_FIELDS(FlashTrap, timeStan, effectFlash, full, empty, boom);
}
LS_COMPONENT(TrapFrost) {
    LS_TRAP_FIELDS(TrapFrost);
    LS_FIELDS(TrapFrost, mainVedro, coldparticleEffectexplosion, iceExplosion, coldParticleEffectzone,
              snowflakeEffectZone);
}
LS_COMPONENT(TrapPoison) {
    LS_TRAP_FIELDS(TrapPoison);
    LS_FIELDS(TrapPoison, effectPoison, tochkaOblakaGaza, yesPlayer, yesEnemy);
}
LS_COMPONENT(Mina) {
    LS_TRAP_FIELDS(Mina);
    LS_FIELDS(Mina, explosionEffect);
}
LS_COMPONENT(Claymore) {
    LS_TRAP_FIELDS(Claymore);
    LS_FIELDS(Claymore, explosionEffect, rays);
}
LS_COMPONENT(ProjectorTrap) {
    LS_TRAP_FIELDS(ProjectorTrap);
    LS_FIELDS(ProjectorTrap, timeStan, LightPoint, cameraTrap, LineRendererProjector, lineRendererProjector,
              yes);
}
// Lists only the three readiness flags; the shared trap fields are not listed for it.
LS_COMPONENT(tochkaBee) {
    LS_FIELDS(tochkaBee, yesPlayer, yesEnemy, yesBarrikade);
}
LS_COMPONENT(Microwave) {
    LS_TRAP_FIELDS(Microwave);
    LS_FIELDS(Microwave, explosionEffect);
}

}  // namespace ls
