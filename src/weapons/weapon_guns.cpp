// Gun actions: the shot routine shared by the cartridge guns and launchers ("shot"), the AK-47's
// single shots and bursts ("ak47"), the laser beams ("beam") and the darts ("darts"). Each checks
// that its templates load before it starts, so a missing one fires nothing and spends nothing.
#include <cmath>

#include "inventory/catalogue/catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/random.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/view/view.h"
#include "shared/calls.h"
#include "weapons/weapon.h"
#include "zombies/enemy.h"

namespace ls {

namespace {

void SetShown(GameObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

/// The direction a fire point faces, in degrees (a turned-round player mirrors it).
float Facing(const GameObject* at) {
    const Vec2 r = at->right();
    return std::atan2(r.y, r.x) * 180.0f / 3.14159265f;
}

bool TemplatesLoad(const WeaponRow& row) {
    for (const std::string& b : row.bullets)
        if (!WeaponTemplateLoads(b)) return false;
    for (const std::string& e : row.effects)
        if (!WeaponTemplateLoads(e)) return false;
    return true;
}

/// Spawns the row's projectiles (one per spread angle) and muzzle effects at the fire point.
void Fire(Weapon& w, const WeaponRow& row, const std::string& bullet) {
    GameObject* at = w.Point(row.firePoint);
    if (!at) return;
    const float facing = Facing(at);
    const float side = at->IsFlippedX() ? -1.0f : 1.0f;
    if (!bullet.empty())
        for (float a : row.spread)
            Engine::Get().TryInstantiate(TemplateRef{bullet}, at->position(), facing + side * a, nullptr,
                                         "WEAPON");
    for (const std::string& e : row.effects)
        Engine::Get().TryInstantiate(TemplateRef{e}, at->position(), facing, row.effectOnPoint ? at : nullptr,
                                     "WEAPON");
}

bool IsMagazineMark(int count, int magazine, int upTo) {
    return count >= magazine && count <= upTo && count % magazine == 0;
}

bool ShotAction(Weapon& w, const WeaponRow& row) {
    if (!TemplatesLoad(row) || !w.Point(row.firePoint)) return false;
    w.StartRoutine(w.Shot(&row));
    return true;
}

// --- AK-47 ---------------------------------------------------------------------------------------------

bool Ak47Action(Weapon& w, const WeaponRow& row) {
    if (!TemplatesLoad(row) || !w.Point(row.firePoint)) return false;
    const int count = w.Count(row);
    const int d = Random::Range(1, 3);
    const int left = count - d;
    // A burst never runs across a magazine boundary, nor fires two with one cartridge left.
    const bool boundary = IsMagazineMark(left, row.magazine, row.refillUpTo) ||
                          IsMagazineMark(left + 1, row.magazine, row.refillUpTo);
    if (boundary || d == 1 || count < 2) {
        w.pressCost = 1;
        w.StartRoutine(w.Ak47Single(&row));
    } else {
        w.pressCost = 2;
        w.StartRoutine(w.Ak47Burst(&row));
    }
    return true;
}

// --- laser beams ---------------------------------------------------------------------------------------

bool BeamAction(Weapon& w, const WeaponRow& row) {
    if (!TemplatesLoad(row) || !w.Point(row.firePoint)) return false;
    w.StartRoutine(w.Beam(&row));
    return true;
}

// --- darts ---------------------------------------------------------------------------------------------

bool DartsAction(Weapon& w, const WeaponRow& row) {
    // The dart is taken from the counter before this runs: 2 left flies the third template.
    const int left = w.Count(row);
    const std::string& bullet = row.bullets[left == 2 ? 2 : left == 1 ? 1 : 0];
    if (!WeaponTemplateLoads(bullet) || !w.Point(row.firePoint)) return false;
    Fire(w, row, bullet);
    w.pressCost = 0;  // already taken
    w.StartRoutine(w.DartsBack(&row));
    return true;
}

}  // namespace

// --- the routines (members: they end with the controller) ----------------------------------------

Routine Weapon::Shot(const WeaponRow* row) {
    if (!row->shotSoundAfter) Play(row->shotSound);
    AdvanceMagazine(*row);
    Fire(*this, *row, row->bullets.empty() ? std::string() : row->bullets.front());
    if (row->shotSoundAfter) Play(row->shotSound);
    co_await NextFrame();
    Trigger(row->trigger);
    if (Count(*row) <= 0) BrokenWeapon(row->Item());
    if (row->guard) StartRoutine(Rearm(row));
}

Routine Weapon::Rearm(const WeaponRow* row) {
    co_await Seconds(row->rearm);
    if (Count(*row) != 0) {
        SetShown(Part(row->emptyObj), false);
        SetShown(Part(row->loadedObj), true);
    }
    Gun(*row).canShoot = true;
}

Routine Weapon::Ak47Single(const WeaponRow* row) {
    AdvanceMagazine(*row);
    co_await Seconds(row->wait);
    Trigger(row->trigger);
    Play(row->shotSound);
    Fire(*this, *row, row->bullets.front());
    if (Count(*row) <= 0) BrokenWeapon(row->Item());
}

Routine Weapon::Ak47Burst(const WeaponRow* row) {
    Play(row->burstSound);
    Fire(*this, *row, row->bullets.front());
    AdvanceMagazine(*row);
    co_await Seconds(row->wait);
    Trigger(row->trigger);
    const int count = Count(*row);
    if (IsMagazineMark(count, row->magazine, row->refillUpTo)) {
        GunState& g = Gun(*row);
        g.curNumBullet = -1;
        g.spent.assign(row->magazine, false);
    }
    Fire(*this, *row, row->bullets.front());
    AdvanceMagazine(*row);
    if (count <= 0) BrokenWeapon(row->Item());
}

Routine Weapon::Beam(const WeaponRow* row) {
    Play(row->shotSound);
    AdvanceMagazine(*row);
    GameObject* at = Point(row->firePoint);
    Fire(*this, *row, {});
    const Vec2 from = at->position();
    const Vec2 dir = at->right();
    Vec2 to = from + dir * row->beamLength;
    // The ray passes through the trigger areas of the house (zones, ladders) and the player, and
    // stops at the first solid thing or zombie.
    for (const RaycastHit2D& hit : Physics2D::RaycastAll(from, dir)) {
        Collider2D* c = hit.collider;
        GameObject* o = c ? c->gameObject() : nullptr;
        if (!o || o->root() == gameObject()->root()) continue;
        Enemy* e = o->GetComponent<Enemy>();
        if (e && e->death) continue;  // the beam passes over a body waiting to be removed
        const bool barricade = o->GetComponentByName("Barrikade") != nullptr;
        if (c->isTrigger && !e && !barricade) continue;
        to = hit.point;
        if (barricade) CallOp(o, "Barrikade", "TakeDamage", row->beamBarricade, "WEAPON");
        if (e) e->TakeDamage(row->beamDamage);
        break;
    }
    GameObject* beam = Part(row->beamLine);
    if (LineRenderer* line = beam ? beam->GetComponent<LineRenderer>() : nullptr) {
        line->useWorldSpace = true;
        line->points = {from, to};
    }
    SetShown(beam, true);
    co_await Seconds(row->beamTime);
    SetShown(Part(row->beamLine), false);
    Trigger(row->trigger);
    if (Count(*row) <= 0) BrokenWeapon(row->Item());
}

Routine Weapon::DartsBack(const WeaponRow* row) {
    co_await NextFrame();
    if (Count(*row) > 0) co_return;
    BrokenWeapon(row->Item());
    SetShown(dartsInHand.Get(), false);
}

LS_WEAPON_ACTION("shot", ShotAction);
LS_WEAPON_ACTION("ak47", Ak47Action);
LS_WEAPON_ACTION("beam", BeamAction);
LS_WEAPON_ACTION("darts", DartsAction);

}  // namespace ls
