// The branches of the held-item dispatch: how each kind of held object takes a press, what the
// press spends and which displays show while it is held. Each runs every frame for its row, with
// `held` the held object when it is present (nullptr when it is not).
#include "inventory/catalogue/catalogue.h"
#include "inventory/inventory.h"
#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "platform/ui/widgets.h"
#include "shared/calls.h"
#include "weapons/strong_bar.h"
#include "weapons/weapon.h"
#include "zombies/enemy.h"

namespace ls {

namespace {

// The branches call this every frame, so it acts only when the state differs; a null object is
// passed over.
void SetShown(GameObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

}  // namespace

// An item with a wear field costs nothing from the counter: pressCost is 0 and the branch only
// reads the wear. A press made during a swing is lost, because attack is cleared before attackYet
// is tested.
void Weapon::MeleeBranch(const WeaponRow& row, GameObject* held) {
    if (!held) return;
    const std::string& field = row.item->strong;
    SetShown(meleAttackPoint.Get(), true);
    if (row.flies && !swatterMuh) {
        swatterMuh = true;
        if (GameObject* at = firePoint.Get())
            Engine::Get().TryInstantiate(swatterFlySystem, at->position(), at->rotation(), nullptr, "WEAPON");
    }
    if (field.empty()) {  // the sword and the net: no wear
        if (attack) {
            attack = false;
            if (!attackYet) {
                if (!row.trail.empty()) StartRoutine(ShowTrail(row.trail));
                // Among the items without wear, only rows with pressSpends use up the counter, and
                // only when the action started.
                pressCost = row.pressSpends ? 1 : 0;
                if (RunAction(row)) SetCount(row, Count(row) - pressCost);
            }
        }
        return;
    }
    SetShown(meleWeaponStrongUp.Get(), true);
    currentStrong = Strong(field);
    // An item already worn out is hidden, and a waiting press is left untouched.
    if (currentStrong < 1) {
        SetShown(held, false);
        return;
    }
    if (attack) {
        attack = false;
        if (!attackYet) {
            if (!row.trail.empty()) StartRoutine(ShowTrail(row.trail));
            pressCost = 0;
            RunAction(row);
        }
    }
    ShowBar(Strong(field));
    // Tested again after the press, so an item whose wear is gone by now hides in this same frame.
    if (Strong(field) < 1) SetShown(held, false);
}

// Works through one frame in a fixed order: empty check, counter, refill, loaded look, icons, then
// the press. With no cartridges left a press is still taken, for the empty sound alone.
void Weapon::GunBranch(const WeaponRow& row, GameObject* held) {
    if (!held) return;
    GunState& g = Gun(row);
    const int count = Count(row);
    if (count <= 0) {
        if (attack) {
            attack = false;
            Play(row.emptySound);
        }
        return;
    }
    SetShown(meleAttackPoint.Get(), false);
    ShowCounter(row, std::to_string(count));
    // The count can rest on a refill mark for many frames, and each of them resets the icons to
    // full; reloadYes keeps the sound from repeating meanwhile.
    if (row.IsRefill(count)) {
        g.curNumBullet = -1;
        g.spent.assign(row.magazine, false);
        if (g.reloadYes && !row.reloadSound.empty()) {
            Play(row.reloadSound);
            g.reloadYes = false;
        }
    }
    if (row.guard && g.canShoot) {
        SetShown(Part(row.loadedObj), true);
        SetShown(Part(row.emptyObj), false);
    }
    ShowMagazine(row, -1);
    if (!attack || (row.guard && !g.canShoot)) return;  // a refused press keeps waiting
    attack = false;
    Play(row.pressSound);
    pressCost = 1;
    // A failed start leaves here, before the launcher is disarmed and before a cartridge is taken.
    if (!RunAction(row)) return;
    if (row.guard) {
        g.canShoot = false;
        SetShown(Part(row.loadedObj), false);
        SetShown(Part(row.emptyObj), true);
    }
    // Spent in the frame of the press. Weapon::Shot waits a frame before testing for an empty gun,
    // so after the last cartridge (1 - 1 = 0) it finds 0 and removes the item.
    SetCount(row, Count(row) - pressCost);
}

// A null held still has to pass the loop: count is then 0, which hides every hand look. With 2
// darts, 3 - 2 = 1 shows the second look; with more than 3 none shows.
void Weapon::DartsBranch(const WeaponRow& row, GameObject* held) {
    const int count = held ? Count(row) : 0;
    for (size_t i = 0; i < row.handObjs.size(); ++i)  // 3 darts: the first look, 1 dart: the third
        SetShown(Part(row.handObjs[i]), held && count >= 1 && count <= 3 && static_cast<int>(i) == 3 - count);
    if (!held || count <= 0) return;
    SetShown(meleAttackPoint.Get(), false);
    ShowCounter(row, std::to_string(count));
    ShowMagazine(row, std::min(count, 3));
    if (!attack) return;
    attack = false;
    pressCost = 1;
    // The dart flown depends on the darts left once this one is taken, so the count goes first.
    SetCount(row, count - 1);
    // With 3 darts the action sees 2 and flies bullets[2]; if it does not start, the 3 is put
    // back.
    if (!RunAction(row)) SetCount(row, count);
}

// The counter holds all the charge, 100 per load, and the strong field holds what is left of the
// load in use. A press whose action starts lowers both by the same pressCost.
void Weapon::ChargeBranch(const WeaponRow& row, GameObject* held) {
    if (!held) return;
    const std::string& field = row.item->charge;
    const int count = Count(row);
    if (count <= 0) {
        if (attack) {
            attack = false;
            Play(row.emptySound);
        }
        return;
    }
    SetShown(meleAttackPoint.Get(), false);
    const int shown = Inventory::instance ? Inventory::instance->ChargeDisplay(row.Item()) : 0;
    // Without a positive figure from the inventory, loads are rounded up so that a started one
    // still counts: 250 gives 349 / 100 = 3, and 200 gives 299 / 100 = 2.
    ShowCounter(row, std::to_string(shown > 0 ? shown : (count + 99) / 100));
    if (count % 100 == 0 && count >= 100 && count <= 1500)
        if (StrongBar* b = strongBar.Get()) b->SetMaxStrong(100);
    // The counter is above 0 here, so a load that has run down to 0 is followed by a full one.
    if (Strong(field) == 0) {
        SetStrong(field, 100);
        Play(row.reloadSound);
    }
    ShowBar(Strong(field));
    if (!attack) return;
    attack = false;
    Play(row.pressSound);
    pressCost = row.step;
    if (!RunAction(row)) return;
    SetCount(row, Count(row) - pressCost);
    SetStrong(field, Strong(field) - pressCost);
    ShowBar(Strong(field));
}

// Shows the raw count, not loads as ChargeBranch does. An empty tank is hidden without taking the
// press.
void Weapon::TankBranch(const WeaponRow& row, GameObject* held) {
    if (!held) return;
    const int count = Count(row);
    if (count < 1) {
        SetShown(held, false);
        return;
    }
    ShowCounter(row, std::to_string(count));
    ShowBar(Strong(row.item->charge));
    if (!attack) return;
    StartPressAction(row);  // the routine spends the charge
}

void Weapon::UsesBranch(const WeaponRow& row, GameObject* held) {
    if (!held) return;
    const int count = Count(row);
    if (count <= 0) return;  // nothing happens; the press keeps waiting
    SetShown(meleAttackPoint.Get(), false);
    ShowCounter(row, std::to_string(count));
    if (!attack) return;
    attack = false;
    pressCost = 1;
    // The cost is read after the action, which may have changed it. A failed start uses up the
    // press but not the item.
    if (RunAction(row)) SetCount(row, Count(row) - pressCost);
}

void Weapon::SingleBranch(const WeaponRow& row, GameObject* held) {
    if (!held) return;
    if (!row.keepMeleePoint) SetShown(meleAttackPoint.Get(), false);
    if (row.display) ShowCounter(row, std::to_string(Count(row)));
    // With needsCount an empty item leaves the press waiting; without it the press is taken even
    // at 0.
    if (!attack || (row.needsCount && Count(row) <= 0)) return;
    StartPressAction(row);  // the routine spends the item
}

// Takes the waiting press and hands it to the row's action routine, which spends what it uses.
void Weapon::StartPressAction(const WeaponRow& row) {
    attack = false;
    // The branch itself spends nothing here, and the result of the action is ignored, so the press
    // is gone even if nothing started.
    pressCost = 0;
    RunAction(row);
}

// Works over two presses. While snakeBool is false only a held snake can take one; once it is
// true, held no longer matters, which is why a null held does not return early.
void Weapon::SnakeBranch(const WeaponRow& row, GameObject* held) {
    if (held) {
        SetShown(meleAttackPoint.Get(), false);
        if (!snakeBool && attack) {
            StartPressAction(row);
            return;
        }
    }
    // A placed snake takes the next press, whatever is held.
    if (snakeBool && attack) {
        attack = false;
        snakeBool = false;
        SetShown(fife.Get(), false);
        CallOp(Engine::Get().Find("SnakeOnTheFloor(Clone)"), "Snake", "CanAttack", nullptr, "WEAPON");
    }
}

// Follows the two-press pattern of SnakeBranch: a null held must still reach the second half, or a
// placed bomb could not be set off after a change of item.
void Weapon::ImprovBranch(const WeaponRow& row, GameObject* held) {
    if (held) {
        SetShown(meleAttackPoint.Get(), false);
        ShowCounter(row, std::to_string(Count(row)));
        if (!improvBool && attack) {
            StartPressAction(row);
            return;
        }
    }
    // A placed remote bomb goes off at the next press, whatever is held.
    if (improvBool && attack) {
        attack = false;
        improvBool = false;
        SetShown(improvPult.Get(), false);
        // With no bomb left the hand object hides and the item leaves the inventory; otherwise the
        // next bomb appears in the hand.
        if (Count(row) < 1) {
            SetShown(trapInHandObjImprov.Get(), false);
            BrokenWeapon(row.Item());
        } else {
            SetShown(improvBombInHand.Get(), true);
        }
        CallOp(Engine::Get().Find("ImprovPrefab(Clone)"), "Improv", "CanAttack", nullptr, "WEAPON");
    }
}

// Blocked while canFirecrackerUse is false. The item is used up whether or not an enemy is in
// range.
void Weapon::FirecrackerBranch(const WeaponRow& row, GameObject* held) {
    if (!held || !attack || !canFirecrackerUse) return;
    canFirecrackerUse = false;
    attack = false;
    SetShown(pointFirecracker.Get(), true);
    if (GameObject* at = meleAttackPoint.Get()) {
        for (Collider2D* c : Physics2D::OverlapCircleAll(at->position(), attackRange, enemyLayers)) {
            if (!c || !c->gameObject() || !c->gameObject()->CompareTag("Enemy")) continue;
            Enemy* e = c->gameObject()->GetComponent<Enemy>();
            // A dead enemy does not use up the single hit: the search moves on, and the break
            // below ends it after the first living one.
            if (e && e->death) continue;
            if (e) {
                e->TakeDamage(row.damage);
                e->TakeStan(10);
                e->TakeDizzy();
            }
            break;
        }
    }
    SetShown(InHandObjFirecrackerFull.Get(), false);
    SetShown(InHandObjFirecrackerEmpty.Get(), true);
    Play(row.hitSound);
    BrokenWeapon(row.Item());
}

}  // namespace ls
