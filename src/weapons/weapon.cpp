/*
 * Drives the player's weapons from a table: each frame Update hands every row to the branch of its
 * kind, with the row's held object or null when that is not out. Wear and charge sit in strong_ by
 * field name and travel to and from one JSON record in the settings. Awake has to run before
 * Start, because it sets the table and the level number that loading the record relies on. The
 * counter, magazine and bar are asked for anew each frame, and whatever was not asked for ends the
 * frame hidden.
 */
#include "weapons/weapon.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "inventory/catalogue/catalogue.h"
#include "inventory/inventory.h"
#include "platform/core/binding.h"
#include "platform/core/engine.h"
#include "platform/core/layers.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/widgets.h"
#include "platform/view/view.h"
#include "player/player_health.h"
#include "player/player_movement.h"
#include "presentation/audio_manager.h"
#include "weapons/strong_bar.h"

namespace ls {

namespace {

// Leaves an object alone when it is already in the wanted state, so the calls made every frame
// switch it only on a real change.
void SetShown(GameObject* o, bool shown) {
    if (o && o->activeSelf() != shown) o->SetActive(shown);
}

// The most icons a magazine row shows (the Uzi's 32).
constexpr int kMaxIcons = 32;

}  // namespace

// --- lifecycle -------------------------------------------------------------------------------------

void Weapon::Awake() {
    loadLevel = Engine::Get().activeScene().buildIndex;
    swatterMuh = snakeBool = improvBool = attack = false;
    canFirecrackerUse = true;
    table_ = &WeaponTable::Game();
    if (!anim) anim = gameObject()->GetComponent<Animator>();
    if (!playerMovement) playerMovement = gameObject()->GetComponent<PlayerMovement>();
    // Several rows may name the same trail, so each name is kept once.
    for (const WeaponRow& r : table_->Rows())
        if (!r.trail.empty() && std::find(trails_.begin(), trails_.end(), r.trail) == trails_.end())
            trails_.push_back(r.trail);
    for (const std::string& t : trails_) SetShown(Part(t), false);
    if (StrongBar* b = strongBar.Get()) b->SetMaxStrong(100);
    // The hook captures a handle instead of `this`, so a call that comes after the weapon is gone
    // does nothing.
    Inventory::reloadDurability = [self = Handle<Weapon>(this)](const CatalogueItem& item) {
        if (Weapon* w = self.Get()) w->ReloadDurability(item);
    };
}

void Weapon::OnDestroy() {
    // The hook is static and outlives the component, so it is emptied here.
    Inventory::reloadDurability = nullptr;
}

void Weapon::Start() {
    // A button set in the scene is kept; otherwise it is searched by name, inactive objects
    // included, since the button may be hidden when the level starts.
    if (!attackButton)
        if (GameObject* b = Engine::Get().FindIncludingInactive("ButtonFire"))
            attackButton = b->GetComponent<Button>();
    if (Button* b = attackButton.Get()) {
        // The press is bound by component and operation name, so both strings must match the
        // registration at the end of the file. It is appended, which leaves the button's other
        // listeners in place.
        Binding press;
        press.target = Handle<GameObject>(gameObject());
        press.component = "Weapon";
        press.op = "Attack";
        b->onClick.push_back(press);
    }
    LoadRecordAtStart();
    FindHeldObjects();
    MakeMagazineIcons();
}

void Weapon::FindHeldObjects() {
    // Held objects sit under the player; a scene may also keep them elsewhere, so every object of
    // the scene is matched once by name.
    std::unordered_map<std::string, size_t> index;
    for (size_t i = 0; i < table_->Rows().size(); ++i) index[table_->Rows()[i].held] = i;
    held_.assign(table_->Rows().size(), {});
    for (auto& o : Engine::Get().objects()) {
        if (o->IsDestroying()) continue;
        auto it = index.find(o->name);
        // The first live object with a matching name is taken; later ones of the same name are
        // ignored.
        if (it != index.end() && !held_[it->second]) held_[it->second] = Handle<GameObject>(o.get());
    }
}

void Weapon::MakeMagazineIcons() {
    GameObject* row = magazineRow.Get();
    if (!row) return;
    for (int i = 0; i < kMaxIcons; ++i) {
        GameObject* o = Engine::Get().CreateObject("Cartridge (" + std::to_string(i + 1) + ")", row);
        auto* rt = o->AddComponent<RectTransform>();
        rt->anchorMin = rt->anchorMax = {1, 0.5f};
        rt->pivot = {1, 0.5f};
        rt->sizeDelta = {22, 44};
        // Icons run leftwards from the right edge, 16 to a row, with a step of 24 for a width of
        // 22. Icon 0 sits at (0, 0), icon 15 at (-360, 0), and icon 17 at (-24, 46) in the second
        // row.
        rt->anchoredPosition = {-static_cast<float>(i % 16) * 24.0f, i < 16 ? 0.0f : 46.0f};
        auto* img = o->AddComponent<UiImage>();
        img->color = Color::White();
        img->raycastTarget = false;
        o->SetActive(false);
        // The order matters: ShowMagazine takes icon i for round i of the magazine.
        icons_.push_back(Handle<UiImage>(img));
    }
}

// --- the durability record -------------------------------------------------------------------------

void Weapon::LoadRecordAtStart() {
    nlohmann::json rec;
    Settings& s = Settings::Get();
    if (s.HasKey(kSaveKey)) {
        // With exceptions switched off, broken text yields a discarded value, which is not an
        // object and so falls into the check below.
        rec = nlohmann::json::parse(s.GetString(kSaveKey), nullptr, false);
        if (!rec.is_object()) {
            LogError("WEAPON", std::string("the saved record '") + kSaveKey +
                                   "' is damaged: every wear and charge starts full");
            rec = nlohmann::json::object();
        }
    }
    for (const std::string& field : table_->RecordFields()) {
        // A field starts at 100 unless the record holds a whole number other than 0 for it. A
        // stored 37 stays 37, while a stored 0, a missing key or a number written as text all give
        // 100.
        int v = 100;
        auto it = rec.find(field + "Object");
        if (it != rec.end() && it->is_number_integer()) v = it->get<int>();
        strong_[field] = v == 0 ? 100 : v;
    }
    strong_["bottleStrong"] = 100;
    // This comes after the loop so that it overrides what the record gave: in levels 51 to 60
    // melee wear starts from the fixed value, whatever was saved.
    if (loadLevel >= 51 && loadLevel <= 60)
        for (const WeaponRow& r : table_->Rows())
            if (r.branch == WeaponBranch::Melee && !r.item->strong.empty())
                strong_[r.item->strong] = kSurvivalStrong;
}

void Weapon::SaveInvegrity() {
    // The record is built from nothing, so keys that are no longer among the table's record fields
    // drop out. Values held only in strong_, outside those fields, are not written.
    nlohmann::json rec = nlohmann::json::object();
    for (const std::string& field : table_->RecordFields()) rec[field + "Object"] = Strong(field);
    Settings::Get().SetString(kSaveKey, rec.dump());
    Settings::Get().Save();
}

// Takes one field back from the saved record. Unlike the load at start, a stored 0 stays 0 here,
// and a missing record, key or whole number leaves the current value untouched.
void Weapon::LoadInvegrity(const std::string& field) {
    Settings& s = Settings::Get();
    if (!s.HasKey(kSaveKey)) return;
    nlohmann::json rec = nlohmann::json::parse(s.GetString(kSaveKey), nullptr, false);
    if (!rec.is_object()) return;
    auto it = rec.find(field + "Object");
    if (it == rec.end() || !it->is_number_integer()) return;
    strong_[field] = it->get<int>();
    // rfind from position 0 tests for a prefix: only fields whose name begins with "currentStrong"
    // move the bar.
    if (field.rfind("currentStrong", 0) == 0)
        if (StrongBar* b = strongBar.Get()) b->SetStrong(strong_[field]);
}

void Weapon::ReloadDurability(const CatalogueItem& item) {
    // An item may name a wear field, a charge field, both or neither; an empty name is skipped.
    if (!item.strong.empty()) LoadInvegrity(item.strong);
    if (!item.charge.empty()) LoadInvegrity(item.charge);
}

// --- operations -------------------------------------------------------------------------------------

void Weapon::Attack() {
    // Only notes the press. The flag stays up until something lowers it, as FalseAttack and
    // BrokenWeapon do.
    attack = true;
}

void Weapon::FalseAttack() {
    attack = false;
}

// Has no effect, but the operation list below names it, so the two must be removed together.
void Weapon::RemoveButtonAttackListener() {}

void Weapon::BrokenWeapon(std::string nazva) {
    if (Inventory* inv = Inventory::instance.Get()) inv->RemoveToPustoySlot(nazva);
    // The spent or broken item also leaves the hand.
    const auto& rows = table_->Rows();
    // held_ is filled in Start, so its size is checked too. The loop does not stop at the first
    // match, because several rows may share one item name.
    for (size_t i = 0; i < rows.size() && i < held_.size(); ++i)
        if (rows[i].Item() == nazva)
            if (GameObject* h = held_[i].Get()) h->SetActive(false);
    attack = false;
    StartRoutine(EndOfBrocken());
}

Routine Weapon::EndOfBrocken() {
    // Attack is lowered a second time after one second, so a press made meanwhile and still
    // pending is dropped. A second breakage within that second starts a routine of its own.
    co_await Seconds(1);
    attack = false;
}

void Weapon::MedKitUseQuest() {
    // Healing goes through the damage path, as a hit of -50.
    if (GameObject* p = Engine::Get().Find("Player"))
        if (PlayerHealth* h = p->GetComponent<PlayerHealth>()) h->TakeDamage(-50);
    if (GameObject* at = particlePoint.Get())
        Engine::Get().TryInstantiate(healingEffect, at->position(), 0, at, "WEAPON");
}

void Weapon::RevolverUseQuest() {
    if (Inventory* inv = Inventory::instance.Get()) inv->QuestRevolver();
}

// --- helpers for the families ----------------------------------------------------------------------

int Weapon::Strong(const std::string& field) const {
    // An unknown field reads as 0 and, unlike strong_[field], the lookup adds no entry.
    auto it = strong_.find(field);
    return it == strong_.end() ? 0 : it->second;
}

void Weapon::SetStrong(const std::string& field, int value) {
    strong_[field] = value;
}

int Weapon::Count(const WeaponRow& row) const {
    // Without an inventory the count reads as 0, the same as having none of the item.
    Inventory* inv = Inventory::instance.Get();
    return inv ? inv->Count(row.Item()) : 0;
}

void Weapon::SetCount(const WeaponRow& row, int value) {
    if (Inventory* inv = Inventory::instance.Get()) inv->SetCount(row.Item(), value);
}

GameObject* Weapon::Point(const std::string& name) const {
    // The muzzle of the item in hand, when its held object carries a point of that name.
    if (GameObject* h = inHand_.Get())
        for (GameObject* c : h->children())
            if (c->name == name) return c;
    // The two arrays run in parallel: entry i of one belongs to entry i of the other. A new point
    // must go into both at the same place, as the loop takes its length from the names alone.
    const Handle<GameObject>* points[] = {&firePoint,     &firePoint1,     &firePointMauser,
                                          &particlePoint, &shokerPoint,    &sawPoint,
                                          &penaPoint,     &balonchikPoint, &meleAttackPoint};
    const char* names[] = {"firePoint", "firePoint1", "firePointMauser", "particlePoint",  "shokerPoint",
                           "sawPoint",  "penaPoint",  "balonchikPoint",  "meleAttackPoint"};
    for (size_t i = 0; i < std::size(names); ++i)
        if (name == names[i]) return points[i]->Get();
    return nullptr;
}

GameObject* Weapon::Part(const std::string& name) {
    if (name.empty()) return nullptr;
    auto it = parts_.find(name);
    // A cached handle whose object has gone counts as empty, so the tree is searched again. A name
    // that was not found is also stored empty and searched for on the next call.
    if (it != parts_.end() && it->second) return it->second.Get();
    GameObject* found = nullptr;
    ForEachInTree(gameObject(), [&](GameObject* o) {
        if (!found && o->name == name && !o->IsDestroying()) found = o;
    });
    parts_[name] = Handle<GameObject>(found);
    return found;
}

Weapon::GunState& Weapon::GunOf(const WeaponRow& row) {
    // A row of the table keeps its state's place, looked up by name once (rows that share a held
    // object share the state).
    const std::vector<WeaponRow>& rows = table_->Rows();
    // A row that lies outside the table's own storage, such as a copy, has no index, so its state
    // is looked up by name every time.
    if (rows.empty() || &row < rows.data() || &row >= rows.data() + rows.size()) return guns_[row.held];
    const size_t i = static_cast<size_t>(&row - rows.data());
    if (gunOfRow_.size() != rows.size()) gunOfRow_.assign(rows.size(), nullptr);
    // The cached pointer needs guns_ to keep its entries at fixed addresses and never erase them
    // while the cache lives.
    if (!gunOfRow_[i]) gunOfRow_[i] = &guns_[row.held];
    return *gunOfRow_[i];
}

Weapon::GunState& Weapon::Gun(const WeaponRow& row) {
    GunState& g = GunOf(row);
    // A change of size marks every round unspent again, so rows that share a held object need
    // equal magazine sizes, or they would reset each other.
    if (g.spent.size() != static_cast<size_t>(row.magazine)) g.spent.assign(row.magazine, false);
    return g;
}

void Weapon::AdvanceMagazine(const WeaponRow& row) {
    GunState& g = Gun(row);
    if (row.magazine < 1) return;
    // Moves on to the next round and marks it spent. With a magazine of 6, -1 becomes 0 and raises
    // reloadYes, 4 becomes 5, and 5 wraps round to 0. Older marks are not cleared here.
    if (g.curNumBullet == -1) {
        g.curNumBullet = 0;
        g.reloadYes = true;
    } else if (g.curNumBullet >= row.magazine - 1) {
        g.curNumBullet = 0;
    } else {
        ++g.curNumBullet;
    }
    g.spent[g.curNumBullet] = true;
}

void Weapon::Play(const std::string& sound) {
    if (!sound.empty()) AudioManager::PlayNamed(sound);
}

void Weapon::Trigger(const std::string& name) {
    if (Animator* a = anim.Get()) a->SetTrigger(name);
}

bool Weapon::RunAction(const WeaponRow& row) {
    // An action name that is not registered gives false, just like an action that returns false.
    const WeaponAction* a = WeaponActions::Find(row.action);
    return a && (*a)(*this, row);
}

// --- displays --------------------------------------------------------------------------------------

void Weapon::ShowCounter(const WeaponRow& row, const std::string& text) {
    // Tells Update that the counter was asked for this frame; it is reset to null at the start of
    // the next one.
    shownRow_ = &row;
    SetShown(roundForWeapon.Get(), true);
    if (Text* t = roundText.Get()) t->SetText(text);
}

void Weapon::ShowMagazine(const WeaponRow& row, int shownIcons) {
    // shownIcons < 0: the gun's own magazine; otherwise the first shownIcons icons (darts).
    magazineShown_ = true;
    const GunState* g = shownIcons < 0 ? &Gun(row) : nullptr;
    // The count is capped by the icons that exist. With no magazine size and shownIcons 3, n is 3
    // and icons 0 to 2 light up.
    const int n =
        std::min<int>(row.magazine > 0 ? row.magazine : shownIcons, static_cast<int>(icons_.size()));
    for (int i = 0; i < static_cast<int>(icons_.size()); ++i) {
        UiImage* img = icons_[i].Get();
        if (!img) continue;
        // The i < n test comes first and keeps spent[i] within the magazine. For a magazine of 6
        // with rounds 0 and 1 spent, icons 2 to 5 stay lit.
        const bool on = i < n && (g ? !g->spent[i] : i < shownIcons);
        if (on) img->sprite = row.cartridge;
        SetShown(img->gameObject(), on);
    }
}

void Weapon::ShowBar(int value) {
    // Update hides the bar at the start of each frame, so this has to be called again every frame
    // the bar should be seen.
    SetShown(meleWeaponStrongUp.Get(), true);
    if (StrongBar* b = strongBar.Get()) b->SetStrong(value);
}

// --- the dispatch -----------------------------------------------------------------------------------

void Weapon::Update() {
    // The bar is given its default value and hidden before the branches run; a ShowBar later in
    // the frame overrides both.
    if (StrongBar* b = strongBar.Get()) b->SetStrong(currentStrong);
    SetShown(meleWeaponStrongUp.Get(), false);
    SetShown(meleAttackPoint.Get(), true);
    shownRow_ = nullptr;
    magazineShown_ = false;
    const auto& rows = table_->Rows();
    for (size_t i = 0; i < rows.size(); ++i) {
        const WeaponRow& row = rows[i];
        GameObject* h = i < held_.size() ? held_[i].Get() : nullptr;
        // An object hidden through a parent counts as not held either.
        if (h && !h->activeInHierarchy()) h = nullptr;
        if (h) {
            // When nothing is held, inHand_ and the rifle flag keep their last values; when
            // several objects are out, the last row wins.
            inHand_ = Handle<GameObject>(h);
            if (PlayerMovement* m = playerMovement.Get()) m->isWeaponRifleInHand = row.rifle;
        }
        // The branch runs for rows that are not held too, with h null, so each branch must cope
        // with a null object.
        switch (row.branch) {
            case WeaponBranch::Melee:
                MeleeBranch(row, h);
                break;
            case WeaponBranch::Gun:
                GunBranch(row, h);
                break;
            case WeaponBranch::Darts:
                DartsBranch(row, h);
                break;
            case WeaponBranch::Charge:
                ChargeBranch(row, h);
                break;
            case WeaponBranch::Tank:
                TankBranch(row, h);
                break;
            case WeaponBranch::Uses:
                UsesBranch(row, h);
                break;
            case WeaponBranch::Single:
                SingleBranch(row, h);
                break;
            case WeaponBranch::Snake:
                SnakeBranch(row, h);
                break;
            case WeaponBranch::Improv:
                ImprovBranch(row, h);
                break;
            case WeaponBranch::Firecracker:
                FirecrackerBranch(row, h);
                break;
        }
        if (row.branch == WeaponBranch::Gun || row.branch == WeaponBranch::Darts ||
            row.branch == WeaponBranch::Single) {
            GunState& g = GunOf(row);
            // The sound plays only on the change from put away to held, so wasHeld may be updated
            // only after this test.
            if (h && !g.wasHeld) Play(row.heldSound);
            g.wasHeld = h != nullptr;
        }
    }
    // The counter and the icons can be hidden only now, once every row has had its chance to ask
    // for them.
    if (!shownRow_) SetShown(roundForWeapon.Get(), false);
    if (!magazineShown_)
        for (auto& icon : icons_)
            if (UiImage* img = icon.Get()) SetShown(img->gameObject(), false);
}

LS_COMPONENT(Weapon) {
    LS_FIELDS(Weapon, anim, playerMovement, attackButton, meleAttackPoint, attackRange, firePointObj,
              firePoint, firePoint1, firePointMauser, particlePoint, shokerPoint, sawPoint, penaPoint,
              balonchikPoint, strongBar, meleWeaponStrongUp, roundForWeapon, roundText, magazineRow,
              swatterFlySystem, healingEffect, pointFirecracker, InHandObjFirecrackerFull,
              InHandObjFirecrackerEmpty, fife, improvPult, improvBombInHand, trapInHandObjImprov,
              netInHandObj, dartsInHand);
    // The mask may be written as a ready number, taken as it is, or as a list of layer names, each
    // setting one bit. Names for layers 3 and 5 give 8 | 32 = 40, and an empty list gives 0.
    t.Field("enemyLayers", std::function<void(Weapon&, const Json&, LoadContext&)>(
                               [](Weapon& w, const Json& j, LoadContext& ctx) {
                                   if (j.is_number_integer()) {
                                       w.enemyLayers = j.get<uint32_t>();
                                       return;
                                   }
                                   if (!j.is_array())
                                       ctx.Fail("a layer mask is a number or a list of layer names");
                                   uint32_t mask = 0;
                                   for (auto& n : j) {
                                       if (!n.is_string()) ctx.Fail("a layer mask lists layer names");
                                       const int l = Layers::NameToLayer(n.get<std::string>());
                                       // A negative index means an unknown name and must not reach
                                       // the shift below, which is undefined for negative amounts.
                                       if (l < 0) ctx.Fail("unknown layer '" + n.get<std::string>() + "'");
                                       mask |= 1u << l;
                                   }
                                   w.enemyLayers = mask;
                               }));
    LS_OPS(Weapon, Attack, FalseAttack, BrokenWeapon, SaveInvegrity, RemoveButtonAttackListener,
           MedKitUseQuest, RevolverUseQuest, LoadInvegrityByta, LoadInvegrityScrew, LoadInvegrityRolling,
           LoadInvegrityPaddle, LoadInvegritySwatter, LoadInvegrityRazor, LoadInvegrityKettlebell,
           LoadInvegrityNosh, LoadInvegrityFireAxe, LoadInvegrityMachete, LoadInvegrityWoodplank,
           LoadInvegrityKitchenKnife, LoadInvegrityCrowbar, LoadInvegrityOgnemet, LoadInvegrityBeer,
           LoadInvegrityGlass, LoadInvegritySaw, LoadInvegrityOil, LoadInvegrityMorozomet,
           LoadInvegrityLaserPushka, LoadInvegrityShoker, LoadInvegrityPena, LoadInvegrityBalonchik);
}

}  // namespace ls
