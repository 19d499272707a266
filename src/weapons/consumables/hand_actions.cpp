/*
 * Carries out what a hand item does when used, steered by rows of the hand item table. The weapon
 * row names a routine, RowOf finds the hand row of that name, and its fields choose the template,
 * point, sound, damage and cost. Thrown and placed things are created through Launch and PutDown,
 * consumables act on the player or a nearby zombie, and sprayers and powered tools share one
 * action. Throwing, placing and spraying leave the item count to the caller; the other paths lower
 * it themselves.
 */
#include "weapons/consumables/hand_actions.h"

#include <cmath>
#include <filesystem>

#include "inventory/inventory.h"
#include "platform/core/data_table.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "player/player_health.h"
#include "weapons/weapon.h"
#include "weapons/weapon_actions.h"
#include "weapons/weapon_table.h"
#include "zombies/enemy.h"

namespace ls::hand {

namespace {

// How far below its point a placed thing looks for the floor.
constexpr float kFloorSearch = 3;
constexpr float kSedativeReach = 1;
constexpr int kSedativeDamage = 5;
constexpr float kSedativeStun = 60;
constexpr float kBeerSlow = 5;
constexpr double kSawSwing = 0.3, kGlassLight = 2;

void SetShown(GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

void CheckRow(const DataRow& r) {
    // The kind "melee" has no action of its own: such rows arrive through "spray", and Spray hands
    // them to Melee.
    static const char* kinds[] = {"throw", "place", "single", "improv", "consume", "spray", "melee"};
    const std::string kind = r.String("kind");
    bool known = false;
    for (const char* k : kinds) known = known || kind == k;
    if (!known) r.FailField("kind", "unknown kind '" + kind + "'");
    namespace fs = std::filesystem;
    // Templates lie in a folder beside the data folder: for "assets/data" this is
    // "assets/templates". Testing the files here reports a wrong name when the table is read, not
    // when the item is used.
    const fs::path templates = fs::path(DataDirectory()).parent_path() / "templates";
    for (const char* f : {"template", "effect"})
        if (r.Has(f) && !fs::exists(templates / (r.String(f) + ".json")))
            r.FailField(f, "no template '" + r.String(f) + "'");
    if (kind != "consume" && kind != "melee" && !r.Has("template")) r.FailField("template", "missing");
}

// The direction the point faces in the world (its x axis, mirrored with the player).
Vec2 Facing(GameObject* point) {
    // Transforming a step along x takes in the mirroring of the parents, which a rotation angle
    // alone would not show. Dividing by the length removes their scale, and a length of zero falls
    // back to facing right.
    Vec2 d = point->TransformPoint({1, 0}) - point->position();
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    return len > 0 ? d * (1 / len) : Vec2{1, 0};
}

GameObject* Create(const std::string& tmpl, Vec2 at, GameObject* point, float arc) {
    Vec2 dir = Facing(point);
    bool left = dir.x < 0;
    // The arc tilts the throw upwards, whichever way the player faces.
    const float a = (left ? -arc : arc) * 0.017453292f;
    // With an arc of 30, facing right turns (1, 0) into about (0.87, 0.5). Facing left turns (-1,
    // 0) by -30 into (-0.87, 0.5), so both rise.
    dir = {dir.x * std::cos(a) - dir.y * std::sin(a), dir.x * std::sin(a) + dir.y * std::cos(a)};
    // A copy facing left is mirrored, and turned so that its own facing is the point's.
    float deg = left ? std::atan2(-dir.y, -dir.x) : std::atan2(dir.y, dir.x);
    // For the leftward (-0.87, 0.5) the angle is that of (0.87, -0.5), about -30 degrees. Negating
    // the x scale afterwards points the copy's own front back to the upper left; without the turn
    // it would tilt down.
    GameObject* copy =
        Engine::Get().TryInstantiate(TemplateRef{tmpl}, at, deg * 57.29578f, nullptr, "WEAPON");
    if (!copy) return nullptr;
    if (left) copy->localScale.x = -copy->localScale.x;
    return copy;
}

const DataRow* RowOf(const WeaponRow& row) {
    // A routine set on the weapon row itself wins over the one in its data. The result can be
    // null, which callers must test.
    return Table().Find(row.routine.empty() ? row.data.String("routine", "") : row.routine);
}

PlayerHealth* PlayerOf(Weapon& w) {
    return w.gameObject()->GetComponent<PlayerHealth>();
}

// --- throw, place, single, improv ------------------------------------------------------------------

bool PutIntoWorld(Weapon& w, const WeaponRow& row) {
    const DataRow* mine = RowOf(row);
    if (!mine) return false;
    const std::string kind = mine->String("kind");
    GameObject* point = w.Point(mine->String("point", "firePoint"));
    // Without the named point the item still works, starting from the weapon's own object.
    if (!point) point = w.gameObject();
    const std::string sound = mine->String("sound", "");
    const bool before = mine->Bool("soundBefore", false);
    if (kind != "throw") SetShown(w.meleAttackPoint.Get(), false);
    if (before) Weapon::Play(sound);
    GameObject* made = kind == "throw" ? Launch(mine->String("template"), point, mine->Float("arc", 0))
                                       : PutDown(mine->String("template"), point);
    // Nothing was created, so the count stays as it is and the item is not spent.
    if (!made) return false;
    // Read before BrokenWeapon runs, so the SetCount calls below work from the number held at the
    // press.
    const int count = w.Count(row);
    if (kind == "throw" || kind == "place") {
        if (!before) Weapon::Play(sound);
        // The branch takes this one right after: 1 left now means it was the last.
        if (count <= 1) w.BrokenWeapon(row.Item());
    } else if (kind == "single") {
        w.BrokenWeapon(row.Item());
        w.SetCount(row, count - 1);
        if (!before) Weapon::Play(sound);
        if (mine->Bool("snake", false)) {
            w.snakeBool = true;
            SetShown(w.fife.Get(), true);
        }
    } else {  // the remote bomb: the item stays, with the remote in the hand
        w.SetCount(row, count - 1);
        w.improvBool = true;
        SetShown(w.improvBombInHand.Get(), false);
        SetShown(w.improvPult.Get(), true);
    }
    return true;
}

// --- consumables -------------------------------------------------------------------------------

bool Consume(Weapon& w, const WeaponRow& row) {
    const DataRow* mine = RowOf(row);
    PlayerHealth* p = PlayerOf(w);
    if (!mine || !p) return false;
    const std::string& name = mine->Name();
    const std::string sound = mine->String("sound", "");
    const int count = w.Count(row);
    if (name == "Aptechka" || name == "Pills") {
        // Healing is passed as negative damage: a heal of 30 becomes TakeDamage(-30).
        p->TakeDamage(-mine->Int("heal"));
        w.SetCount(row, count - 1);
        if (GameObject* at = w.Point("particlePoint"))
            Engine::Get().TryInstantiate(TemplateRef{mine->String("effect", "")}, at->position(), 0, at,
                                         "WEAPON");
        Weapon::Play(sound);
        // These stay in the hand while some are left: from 3 the count drops to 2 and nothing more
        // happens, from 1 it drops to 0 and the item goes. The other consumables call BrokenWeapon
        // on each successful use.
        if (count - 1 <= 0) w.BrokenWeapon(row.Item());
        return true;
    }
    if (name == "Sedative") {
        GameObject* at = w.Point(mine->String("point", "firePoint1"));
        if (!at) return false;
        for (Collider2D* c : Physics2D::OverlapCircleAll(at->position(), kSedativeReach)) {
            Enemy* e = c->gameObject() ? c->gameObject()->GetComponent<Enemy>() : nullptr;
            if (!e) continue;
            Weapon::Play(sound);
            e->TakeDamage(kSedativeDamage);
            e->TakeZZZ();
            e->TakeStan(kSedativeStun);
            SetShown(w.Part("sedativeFull"), false);
            SetShown(w.Part("sedativeEmpty"), true);
            w.SetCount(row, count - 1);
            w.BrokenWeapon(row.Item());
            // Leaving at the first zombie found makes one syringe treat one target, however many
            // stand in reach.
            return true;
        }
        return true;  // nobody in reach: nothing happens and the syringe stays
    }
    if (mine->Bool("soundBefore", false)) Weapon::Play(sound);
    if (name != "Adrenalin") SetShown(w.meleAttackPoint.Get(), false);
    if (name == "Armor") {
        p->ArmorTrue();
        w.BrokenWeapon(row.Item());
        w.SetCount(row, count - 1);
        SetShown(p->armorBarObj.Get(), true);
    } else if (name == "Adrenalin") {
        p->TakeAdrenalin();
        w.BrokenWeapon(row.Item());
        w.SetCount(row, count - 1);
    } else if (name == "Teleport") {
        p->TeleportWarp();
        w.BrokenWeapon(row.Item());
        w.SetCount(row, count - 1);
    } else if (name == "Timer") {
        p->TimeWarp();
        w.BrokenWeapon(row.Item());
        w.SetCount(row, count - 1);
    } else {
        // CheckRow tests the kind but not the name, so a new consumable needs a branch here as
        // well as a row in the table.
        return false;
    }
    return true;
}

// --- sprayers and powered tools -------------------------------------------------------------------

// One frame after a shot (a timed call after the controller's frame): the shot's trigger, and the
// item leaves the hand once the press has taken its last charge.
void SprayFollowUp(Weapon& w, std::string trigger, const WeaponRow* row) {
    // The weapon may be gone when the call runs, hence the handle. The row is held by plain
    // pointer and must outlive the wait.
    Handle<Weapon> weapon(&w);
    w.Invoke(0, [weapon, trigger, row] {
        Weapon* self = weapon.Get();
        if (!self) return;
        if (!trigger.empty()) self->Trigger(trigger);
        if (self->Count(*row) <= 0) self->BrokenWeapon(row->Item());
    });
}

// The first zombie (tagged "Enemy") in the melee circle, or nullptr. A body waiting to be removed
// takes no hit, as with the swings: the mug or saw meets the live zombie behind it.
Enemy* FirstInReach(Weapon& w) {
    GameObject* at = w.meleAttackPoint.Get();
    if (!at) return nullptr;
    for (Collider2D* c : Physics2D::OverlapCircleAll(at->position(), w.attackRange, w.enemyLayers)) {
        if (!c->gameObject() || !c->gameObject()->CompareTag("Enemy")) continue;
        Enemy* e = c->gameObject()->GetComponent<Enemy>();
        if (e && e->death) continue;
        return e;
    }
    return nullptr;
}

// The saw pays for each press, while the other tools pay for a hit. In both cases spend must come
// before brokenAfterHit, which judges the strength that is left.
bool Melee(Weapon& w, const WeaponRow& row, const DataRow& mine) {
    const std::string& name = mine.Name();
    const std::string& field = row.item->charge;
    const int cost = mine.Int("cost"), damage = mine.Int("damage");
    const std::string sound = mine.String("sound", "");
    // Count and strength drop by the same cost: with a cost of 2, a count of 10 and a strength of
    // 10 both become 8.
    auto spend = [&] {
        w.SetCount(row, w.Count(row) - cost);
        w.SetStrong(field, w.Strong(field) - cost);
    };
    // Returns true when the strength has run out, so the caller can add its own clean-up.
    auto brokenAfterHit = [&] {
        if (w.Strong(field) > 0) return false;
        w.BrokenWeapon(row.Item());
        Weapon::Play("BrockenMeleWeapon");
        return true;
    };
    if (name == "ShootSaw") {
        spend();  // per press, hit or miss
        Weapon::Play(sound);
        // Stays set for the length of the swing; the timed call below clears it.
        w.attackYet = true;
        w.Trigger("MeleAttack");
        if (Enemy* e = FirstInReach(w)) {
            e->TakeDamage(damage);
            if (brokenAfterHit() && w.Count(row) <= 0) w.BrokenWeapon(row.Item());
        }
        const WeaponRow* r = &row;
        w.Invoke(kSawSwing, [weapon = Handle<Weapon>(&w), r] {
            Weapon* self = weapon.Get();
            if (!self) return;
            self->attackYet = false;
            // A miss with the last charge never reaches brokenAfterHit, so this later check takes
            // the empty saw out of the hand.
            if (self->Count(*r) <= 0) self->BrokenWeapon(r->Item());
        });
        return true;
    }
    const std::string light = mine.String("light", "");
    // Naming a light part selects the glass: it lights up and sounds on each press, without a
    // swing. Without one the tool swings, and a hit adds bubbles, slowness and the sound.
    if (!light.empty()) {
        SetShown(w.Part(light), true);  // every press lights the glass
        Weapon::Play(sound);
    } else {
        w.Trigger("MeleAttack");
    }
    if (Enemy* e = FirstInReach(w)) {
        e->TakeDamage(damage);
        if (light.empty()) {
            e->TakeBubble();
            e->TakeSlow(kBeerSlow);
            Weapon::Play(sound);
        }
        spend();  // only a hit spends
        if (brokenAfterHit()) SetShown(w.Part(mine.String("counterObj", "")), false);
    }
    // The part's name is captured by copy, because the local string is gone when the call runs.
    if (!light.empty())
        w.Invoke(kGlassLight, [weapon = Handle<Weapon>(&w), light] {
            if (Weapon* self = weapon.Get()) SetShown(self->Part(light), false);
        });
    return true;
}

bool Spray(Weapon& w, const WeaponRow& row) {
    const DataRow* mine = RowOf(row);
    if (!mine) return false;
    // Decided before the firing point is looked up, since melee rows work from the melee circle
    // and need no such point.
    if (mine->String("kind") == "melee") return Melee(w, row, *mine);
    GameObject* point = w.Point(mine->String("point", "firePoint"));
    if (!point) return false;
    const bool attached = mine->Bool("attached", false);
    GameObject* parent = attached ? point : nullptr;
    // An attached shot becomes a child of the point and takes its rotation; a free one goes
    // through Launch, which handles the mirroring itself.
    GameObject* shot =
        attached ? Engine::Get().TryInstantiate(TemplateRef{mine->String("template")}, point->position(),
                                                point->rotation(), parent, "WEAPON")
                 : Launch(mine->String("template"), point);
    // Without a shot there is no effect and no follow-up. A failed effect, by contrast, does not
    // undo the shot.
    if (!shot) return false;
    if (mine->Has("effect")) {
        if (attached)
            Engine::Get().TryInstantiate(TemplateRef{mine->String("effect")}, point->position(),
                                         point->rotation(), parent, "WEAPON");
        else
            Launch(mine->String("effect"), point);
    }
    SprayFollowUp(w, mine->String("trigger", ""), &row);
    return true;
}

void CheckWeaponRow(const DataRow& r) {
    // Ties the weapon table to the hand table: a routine without a hand row is reported here,
    // where the actions themselves would just return false.
    const std::string routine = r.String("routine");
    if (!Table().Find(routine))
        r.FailField("routine", "no hand action '" + routine + "' in " + Table().File());
}

}  // namespace

const DataTable& Table() {
    // Read again when the data folder changes (tests and tools point it elsewhere).
    static DataTable table;
    static std::string readFrom;
    static bool read = false;
    if (!read || readFrom != DataDirectory()) {
        // Loaded and checked in a local first, so a bad file throws with the old table untouched
        // and the next call tries again. A successful reload replaces the rows, so row pointers
        // must not be kept across a folder change.
        DataTable t = DataTable::Load(DataPath("hand_items.json"));
        for (const DataRow& r : t) CheckRow(r);
        table = std::move(t);
        readFrom = DataDirectory();
        read = true;
    }
    return table;
}

GameObject* Launch(const std::string& tmpl, GameObject* point, float arc) {
    return Create(tmpl, point->position(), point, arc);
}

GameObject* PutDown(const std::string& tmpl, GameObject* point) {
    Vec2 at = point->position();
    // Looks for ground up to 3 units down. From a height of 2, a floor at 0.5 is found and used;
    // one at -1.5 is 3.5 away, so the thing stays at the point's own height.
    RaycastHit2D floor = Physics2D::Raycast(at, {0, -1}, kFloorSearch, Layers::GetMask({"Ground"}));
    if (floor) at = floor.point;
    return Create(tmpl, at, point, 0);
}

// Four action names share PutIntoWorld; the kind in the hand row, not the action's name, decides
// what happens.
LS_WEAPON_ACTION_CHECKED("throw", PutIntoWorld, CheckWeaponRow);
LS_WEAPON_ACTION_CHECKED("place", PutIntoWorld, CheckWeaponRow);
LS_WEAPON_ACTION_CHECKED("trap", PutIntoWorld, CheckWeaponRow);
LS_WEAPON_ACTION_CHECKED("deploy", PutIntoWorld, CheckWeaponRow);
LS_WEAPON_ACTION_CHECKED("consume", Consume, CheckWeaponRow);
LS_WEAPON_ACTION_CHECKED("spray", Spray, CheckWeaponRow);

}  // namespace ls::hand
