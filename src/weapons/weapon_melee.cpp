// Melee swings: the swing routine of every melee weapon, its trail, and the "swing" action that
// the melee rows of the held-item table start. One swing hits at most one zombie, the first
// collider tagged "Enemy" in the circle in front of the player, and only a hit wears the weapon.
#include "inventory/catalogue/catalogue.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "weapons/weapon.h"
#include "zombies/enemy.h"

namespace ls {

namespace {

void SetShown(GameObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

bool Swing(Weapon& w, const WeaponRow& row) {
    w.StartRoutine(w.MeleeAttack(row.swing));
    return true;
}

}  // namespace

LS_WEAPON_ACTION("swing", Swing);

Routine Weapon::MeleeAttack(std::string weaponName) {
    const WeaponRow* row = table_->FindSwing(weaponName);
    if (row) {
        attackDamage = row->damage;
        if (!row->item->strong.empty()) minusStrong = row->item->wear;
        Play(row->swingSound);
    }
    attackYet = true;
    Trigger("MeleAttack");
    if (GameObject* at = meleAttackPoint.Get()) {
        for (Collider2D* c : Physics2D::OverlapCircleAll(at->position(), attackRange, enemyLayers)) {
            if (!c || !c->gameObject() || !c->gameObject()->CompareTag("Enemy")) continue;
            Enemy* e = c->gameObject()->GetComponent<Enemy>();
            if (e && e->death) continue;  // a body waiting to be removed takes no swing
            if (e) e->TakeDamage(attackDamage);
            if (row) {
                Play(row->hitSound);
                if (e && row->hitEffect == "stun") {
                    e->TakeDizzy();
                    e->TakeStan(10);
                } else if (e && row->hitEffect == "net") {
                    e->TakeNet();
                    SetShown(netInHandObj.Get(), false);
                    BrokenWeapon(row->Item());
                    Play(row->breakSound);
                }
                if (const std::string& field = row->item->strong; !field.empty()) {
                    SetStrong(field, Strong(field) - minusStrong);
                    if (Strong(field) <= 0) {
                        BrokenWeapon(row->Item());
                        Play(row->breakSound);
                        SetCount(*row, Count(*row) - 1);
                    }
                }
            }
            break;
        }
    }
    co_await Seconds(0.3);
    attackYet = false;
    StartRoutine(EndMele());
}

Routine Weapon::ShowTrail(std::string trail) {
    co_await Seconds(0.1);
    SetShown(Part(trail), true);
}

Routine Weapon::EndMele() {
    co_await Seconds(0.2);
    for (const std::string& t : trails_) SetShown(Part(t), false);
}

}  // namespace ls
