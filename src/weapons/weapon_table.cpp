/*
 * Turns the weapon table into checked WeaponRow records and finds them by held object, swing name
 * or item name. Load takes each row through ReadRow, which checks it alone and against the
 * catalogue and registered actions, then indexes it and makes the checks that need the whole
 * table. Game keeps one loaded table, and the Find methods return pointers into its rows, so a
 * pointer lasts only as long as that table. WeaponTemplateLoads is a separate check at play time,
 * with its own memory of earlier answers.
 */
#include "weapons/weapon_table.h"

#include <filesystem>
#include <map>
#include <memory>

#include "inventory/catalogue/catalogue.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/scene_loader.h"
#include "weapons/weapon_actions.h"

namespace ls {

namespace {

// Pairs a branch with its spelling in the table. ReadRow goes from text to value and
// WeaponBranchName from value to text over the same list, so the two directions cannot drift
// apart.
struct BranchEntry {
    const char* name;
    WeaponBranch branch;
};
// A branch left out here is refused by ReadRow as unknown and printed as "?" by WeaponBranchName.
constexpr BranchEntry kBranches[] = {
    {"melee", WeaponBranch::Melee},   {"gun", WeaponBranch::Gun},
    {"darts", WeaponBranch::Darts},   {"charge", WeaponBranch::Charge},
    {"tank", WeaponBranch::Tank},     {"uses", WeaponBranch::Uses},
    {"single", WeaponBranch::Single}, {"snake", WeaponBranch::Snake},
    {"improv", WeaponBranch::Improv}, {"firecracker", WeaponBranch::Firecracker},
};

// The fields this file reads; a family's own fields are read by its row check.
const std::initializer_list<std::string_view> kFields = {
    "name",       "branch",         "action",     "routine",     "rifle",         "pressSound",
    "emptySound", "reloadSound",    "magazine",   "refillEvery", "refillUpTo",    "refillAt",
    "guard",      "rearm",          "loadedObj",  "emptyObj",    "cartridge",     "shotSound",
    "burstSound", "shotSoundAfter", "bullets",    "spread",      "effects",       "effectOnPoint",
    "firePoint",  "trigger",        "wait",       "beamDamage",  "beamBarricade", "beamLine",
    "beamLength", "beamTime",       "step",       "swing",       "damage",        "trail",
    "swingSound", "hitSound",       "breakSound", "hitEffect",   "pressSpends",   "flies",
    "needsCount", "keepMeleePoint", "heldSound",  "display",     "handObjs"};

// The accepted values of 'firePoint'. ReadRow compares the text exactly, so a new point has to be
// added here before a row can use it.
const char* const kFirePoints[] = {"firePoint",     "firePoint1",     "firePointMauser",
                                   "particlePoint", "shokerPoint",    "sawPoint",
                                   "penaPoint",     "balonchikPoint", "meleAttackPoint"};

std::string Quoted(const std::string& s) {
    return "'" + s + "'";
}

// Rethrows a loader error as an error of this row and field, so the message leads to the line to
// edit and not just to the template.
void CheckTemplate(const DataRow& row, const std::string& field, const std::string& name,
                   const std::string& assetDir) {
    if (name.empty()) row.FailField(field, "a template name cannot be empty");
    try {
        SceneLoader::CheckTemplate(name, assetDir);
    } catch (const ContentError& e) {
        row.FailField(field, "template " + Quoted(name) + " does not load: " + e.what());
    }
}

// Builds one row, stopping at the first mistake. The item, branch and action come first because
// later checks depend on them: which fields are allowed, which are required, and whether the
// weapon wears out.
WeaponRow ReadRow(const DataRow& row, const ItemCatalogue& items, const std::string& assetDir) {
    WeaponRow r;
    r.data = row;
    r.held = row.Name();
    if (r.held.empty()) row.FailField("name", "a row needs the name of its held object");
    // The row keeps this pointer and does not copy the item, so the catalogue must outlive the
    // table. Game reloads the table when the catalogue object changes.
    r.item = items.FindByHeld(r.held);
    // Further down r.item is used without a null check, which relies on this failure ending the
    // read.
    if (!r.item) row.FailField("name", "no catalogue item is held as " + Quoted(r.held));
    const std::string branch = row.String("branch");
    bool known = false;
    for (const BranchEntry& b : kBranches)
        if (branch == b.name) r.branch = b.branch, known = true;
    if (!known) row.FailField("branch", "unknown branch " + Quoted(branch));
    r.action = row.String("action", "");
    if (!r.action.empty() && !WeaponActions::Find(r.action)) {
        std::string names;
        for (auto& n : WeaponActions::Names()) names += (names.empty() ? "" : ", ") + n;
        row.FailField("action", "no action " + Quoted(r.action) + " exists (" + names + ")");
    }
    // An action with a row check of its own may bring extra fields, so the fixed field list is
    // enforced only for rows without such a check. Pending actions are exempt too. For the others
    // a misspelt field name is an error and not a silently used default.
    const bool own = r.action.empty() || !WeaponActions::Check(r.action);
    if (own && !WeaponActions::IsPending(r.action)) row.OnlyFields(kFields);
    // Only these three branches may leave the action empty; for any other branch a press would
    // have nothing to start.
    if (r.branch != WeaponBranch::Firecracker && r.branch != WeaponBranch::Snake &&
        r.branch != WeaponBranch::Improv && r.action.empty())
        row.FailField("action", "missing: a press must start something");
    r.routine = row.String("routine", "");
    r.rifle = row.Bool("rifle", false);

    r.pressSound = row.String("pressSound", "");
    r.emptySound = row.String("emptySound", "RevolverNoAmo");
    r.reloadSound = row.String("reloadSound", "");

    // The numbers are minimum, maximum and default, in that order; a row without 'magazine' gets
    // 0.
    r.magazine = row.IntIn("magazine", 0, 100, 0);
    r.refillEvery = row.IntIn("refillEvery", 0, 100000, 0);
    r.refillUpTo = row.IntIn("refillUpTo", 0, 100000, 0);
    r.refillAt = row.Ints("refillAt");
    // Either both are zero or both are set. With refillEvery 6 and refillUpTo 0 the two tests give
    // false and true, they differ, and the row fails.
    if ((r.refillEvery == 0) != (r.refillUpTo == 0))
        row.Fail("'refillEvery' and 'refillUpTo' go together: one without the other");
    // Both gun checks need the refill fields already read. Either way of giving refill points will
    // do, and a row may use both.
    if (r.branch == WeaponBranch::Gun) {
        if (r.magazine < 1) row.FailField("magazine", "a gun needs at least one cartridge icon");
        if (r.refillEvery == 0 && r.refillAt.empty())
            row.Fail("a gun needs its refill points: 'refillEvery' and 'refillUpTo', or 'refillAt'");
    }
    r.guard = row.Bool("guard", false);
    r.rearm = row.FloatIn("rearm", 0, 60, 1);
    r.loadedObj = row.String("loadedObj", "");
    r.emptyObj = row.String("emptyObj", "");
    r.cartridge = row.String("cartridge", "");

    r.shotSound = row.String("shotSound", "");
    r.burstSound = row.String("burstSound", "");
    r.shotSoundAfter = row.Bool("shotSoundAfter", false);
    r.bullets = row.Strings("bullets");
    // Templates are tried while the table loads, so a bad name shows up at the start and not at
    // the first shot.
    for (size_t i = 0; i < r.bullets.size(); ++i) CheckTemplate(row, "bullets", r.bullets[i], assetDir);
    if (const Json* sp = row.Find("spread")) {
        // An empty list is an error and does not mean "no spread"; leaving the field out does.
        if (!sp->is_array() || sp->empty()) row.FailField("spread", "expected a list of angles in degrees");
        for (auto& v : *sp) {
            if (!v.is_number() || v.get<double>() < -90 || v.get<double>() > 90)
                row.FailField("spread", "expected angles from -90 to 90 degrees");
            r.spread.push_back(v.get<float>());
        }
    }
    // Each projectile is fired once per angle, so a row without 'spread' needs one angle of 0; an
    // empty list would mean no projectile.
    if (r.spread.empty()) r.spread.push_back(0);
    r.effects = row.Strings("effects");
    for (auto& e : r.effects) CheckTemplate(row, "effects", e, assetDir);
    r.effectOnPoint = row.Bool("effectOnPoint", false);
    r.firePoint = row.String("firePoint", "firePoint");
    // Reuses the flag of the branch search, so it has to be cleared first; it is true at this
    // point.
    known = false;
    for (const char* p : kFirePoints) known = known || r.firePoint == p;
    if (!known) row.FailField("firePoint", "unknown point " + Quoted(r.firePoint));
    r.trigger = row.String("trigger", "PistolShoot");
    r.wait = row.FloatIn("wait", 0, 60, 0);

    r.beamDamage = row.IntIn("beamDamage", 0, 1000000, 0);
    r.beamBarricade = row.IntIn("beamBarricade", 0, 1000000, 0);
    r.beamLine = row.String("beamLine", "");
    r.beamLength = row.FloatIn("beamLength", 0.1, 100000, 100);
    r.beamTime = row.FloatIn("beamTime", 0, 60, 0.2f);

    r.step = row.IntIn("step", 0, 100000, 0);

    r.swing = row.String("swing", "");
    // MeleeAttack gets this name and finds its row again through FindSwing, so a melee row without
    // it could not be found.
    if (r.branch == WeaponBranch::Melee && r.swing.empty())
        row.FailField("swing", "missing: a swing needs its name");
    r.damage = row.IntIn("damage", 0, 1000000, 0);
    r.trail = row.String("trail", "");
    r.swingSound = row.String("swingSound", "Swoosh");
    r.hitSound = row.String("hitSound", "");
    r.breakSound = row.String("breakSound", "");
    r.hitEffect = row.String("hitEffect", "");
    // MeleeAttack compares with exactly these two words and ignores others, so a typing mistake
    // would cost the weapon its effect without a message.
    if (!r.hitEffect.empty() && r.hitEffect != "stun" && r.hitEffect != "net")
        row.FailField("hitEffect", "unknown effect " + Quoted(r.hitEffect) + " (stun, net)");
    r.pressSpends = row.Bool("pressSpends", false);
    r.flies = row.Bool("flies", false);
    // A non-empty 'strong' on the item names its wear field. MeleeAttack plays breakSound once
    // that value reaches 0 or less, so only wearing weapons must have one.
    if (r.branch == WeaponBranch::Melee && !r.item->strong.empty() && r.breakSound.empty())
        row.FailField("breakSound", "missing: a weapon that wears out needs its break sound");

    r.needsCount = row.Bool("needsCount", false);
    r.keepMeleePoint = row.Bool("keepMeleePoint", false);
    r.heldSound = row.String("heldSound", "");
    r.display = row.Bool("display", false);
    r.handObjs = row.Strings("handObjs");
    // The position in the list stands for the number of darts left, so both a shorter and a longer
    // list are refused.
    if (r.branch == WeaponBranch::Darts && r.bullets.size() != 3)
        row.FailField("bullets", "the darts need three templates, for 1, 2 and 3 darts left");

    // The family's check reads the raw row, not r, and runs last, so it can rely on the common
    // fields having passed.
    if (const WeaponRowCheck* check = WeaponActions::Check(r.action)) (*check)(row);
    return r;
}

}  // namespace

const char* WeaponBranchName(WeaponBranch b) {
    for (const BranchEntry& e : kBranches)
        if (e.branch == b) return e.name;
    return "?";
}

// With refillEvery 6 and refillUpTo 18 the counts 6, 12 and 18 match; 0 is below the first step
// and 24 above the limit. Counts in refillAt match as well. The test for refillEvery above 0 also
// keeps the remainder from dividing by zero.
bool WeaponRow::IsRefill(int count) const {
    if (refillEvery > 0 && count >= refillEvery && count <= refillUpTo && count % refillEvery == 0)
        return true;
    for (int at : refillAt)
        if (count == at) return true;
    return false;
}

// Returns a reference, so a row without an item needs a string that outlives the call; the static
// empty one serves.
const std::string& WeaponRow::Item() const {
    static const std::string none;
    return item ? item->name : none;
}

WeaponTable WeaponTable::Load(const std::string& path) {
    const DataTable table = DataTable::Load(path);
    // Goes up two levels from the file: "assets/data/weapons.json" gives "assets/data" and then
    // "assets", where the templates are looked up.
    const std::string assetDir = std::filesystem::path(path).parent_path().parent_path().string();
    const ItemCatalogue& items = ItemCatalogue::Game();
    WeaponTable t;
    t.file_ = path;
    for (const DataRow& row : table) {
        // Comes before ReadRow, so a repeated row is reported as repeated even if it has other
        // mistakes.
        if (t.byHeld_.count(row.Name()))
            row.FailField("name", "the held object " + Quoted(row.Name()) + " has a row already");
        WeaponRow r = ReadRow(row, items, assetDir);
        // The size before push_back is the position the row is about to get, so all the index
        // entries must be written before the push. Positions stay right when the vector grows or
        // the table is moved, which pointers into a growing vector would not.
        t.byHeld_[r.held] = t.rows_.size();
        // Rows without a swing stay out of this index; otherwise the second of them would count as
        // a duplicate of the empty name.
        if (!r.swing.empty()) {
            if (t.bySwing_.count(r.swing))
                row.FailField("swing", "the swing " + Quoted(r.swing) + " is named twice");
            t.bySwing_[r.swing] = t.rows_.size();
        }
        t.byItem_[r.item->name] = t.rows_.size();
        t.rows_.push_back(std::move(r));
    }
    // The other direction of the check in ReadRow: there each row needs an item, here each item
    // that can be held needs a row.
    for (const CatalogueItem& it : items.Items())
        if (!it.held.empty() && !t.byHeld_.count(it.held))
            table.Head().Fail("the held object " + Quoted(it.held) + " of item " + Quoted(it.name) +
                              " has no row");
    t.record_ = table.Head().Strings("invegrityRecord");
    if (t.record_.empty())
        table.Head().FailField("invegrityRecord", "missing: the fields of the durability record");
    // Compares each field with the ones before it, so a repeat is reported at its second place.
    for (size_t i = 0; i < t.record_.size(); ++i)
        for (size_t j = 0; j < i; ++j)
            if (t.record_[i] == t.record_[j])
                table.Head().FailField("invegrityRecord", Quoted(t.record_[i]) + " is named twice");
    return t;
}

// A reload destroys the previous table, so references and row pointers from earlier calls must not
// be kept across a change of folder or catalogue.
const WeaponTable& WeaponTable::Game() {
    // Read again when the data folder or the catalogue the rows point into changes (tests point
    // the data folder at their own files).
    static std::unique_ptr<WeaponTable> game;
    static std::string from;
    static const ItemCatalogue* items = nullptr;
    const std::string path = DataPath("weapons.json");
    const ItemCatalogue* now = &ItemCatalogue::Game();
    if (!game || from != path || items != now) {
        // Load finishes before the old table is replaced. If it throws, the old table and both
        // remembered values stay as they were, and the next call tries again.
        game = std::make_unique<WeaponTable>(Load(path));
        from = path;
        items = now;
    }
    return *game;
}

const WeaponRow* WeaponTable::Find(const std::string& held) const {
    auto it = byHeld_.find(held);
    return it == byHeld_.end() ? nullptr : &rows_[it->second];
}

// An empty name gives nullptr, as Load never indexes one. MeleeAttack then still swings, but
// without the row's damage, sounds and wear.
const WeaponRow* WeaponTable::FindSwing(const std::string& swing) const {
    auto it = bySwing_.find(swing);
    return it == bySwing_.end() ? nullptr : &rows_[it->second];
}

const WeaponRow* WeaponTable::FindItem(const std::string& item) const {
    auto it = byItem_.find(item);
    return it == byItem_.end() ? nullptr : &rows_[it->second];
}

// The answer is kept for the rest of the run, failures included, so a template repaired on disk is
// not noticed until a restart.
bool WeaponTemplateLoads(const std::string& name) {
    static std::map<std::string, bool> known;  // by assets folder and name
    // The folder is part of the key, so the same name is checked afresh when the assets folder
    // changes.
    const std::string key = Engine::Get().assetDir() + "|" + name;
    auto it = known.find(key);
    if (it != known.end()) return it->second;
    bool ok = true;
    try {
        SceneLoader::CheckTemplate(name, Engine::Get().assetDir());
    } catch (const ContentError& e) {
        LogWarningOnce("WEAPON", std::string("the shot is not fired: ") + e.what());
        ok = false;
    }
    known[key] = ok;
    return ok;
}

}  // namespace ls
