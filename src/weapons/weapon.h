#pragma once
// Weapon: the held-item controller on the player. It turns the one attack button (the on-screen
// "ButtonFire", Space, the scripted `fire`) into the action of whatever the player holds.
//
// Holding an item means its held object (the catalogue's `held` name, "RevolverInHand") is
// active. Every frame the controller walks the rows of the held-item table
// (assets/data/weapons.json) in their order; for each held object that is present it sets the
// rifle pose, shows the counter display, magazine icons or wear bar, and, when a press is waiting,
// lets the row's branch take it: the branch decides what the press spends from the inventory's
// counter and starts the row's action. A press no branch takes stays waiting (until an item is
// held, or the game pauses). The snake and the remote bomb, once placed, take the next press
// whatever is held.
//
// Action registry (for the families of items; see weapon_actions.h for the full contract):
//
//   static bool Throw(Weapon& w, const WeaponRow& row) { ...; return true; }   // started
//   LS_WEAPON_ACTION("throw", Throw);       // rows with "action": "throw" start it
//
// An action gets the controller and its row (WeaponRow::data holds the row's own fields), starts
// its timed steps as routines on the controller (w.StartRoutine), spawns at w.Point("firePoint1"),
// finds the player's parts with w.Part("fife"), and hands a spent item back with
// w.BrokenWeapon(row.Item()). Returning false (a template that does not load) spends nothing.
//
// Durability: the wear points of melee weapons and the charge (0..100 per load) of sprayers and
// tools are kept here by field name ("bytaStrong", "currentStrongOgnemet") and saved at level end
// as the record "InvegritySaveObject" (every field + "Object", in the table's record order); the
// scene start reads it back (a missing record or a stored 0 gives 100), the survival levels 51..60
// give the melee weapons 10000 points.
#include <map>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "shared/saved_keys.h"
#include "weapons/weapon_actions.h"
#include "weapons/weapon_table.h"

namespace ls {

class Animator;
class Button;
class PlayerMovement;
class Inventory;
class Text;
class UiImage;
class StrongBar;
struct CatalogueItem;

class Weapon : public Component {
  public:
    /// The saved-settings key of the durability record.
    static constexpr const char* kSaveKey = keys::kInvegritySaveObject;
    /// Wear points of the melee weapons in the survival levels.
    static constexpr int kSurvivalStrong = 10000;

    // --- designer fields --------------------------------------------------------------------------
    Handle<Animator> anim;                  ///< empty: the player's own
    Handle<PlayerMovement> playerMovement;  ///< empty: the player's own
    Handle<Button> attackButton;            ///< empty: the scene's "ButtonFire"
    Handle<GameObject> meleAttackPoint;     ///< centre of melee hits
    float attackRange = 0.5f;               ///< radius of melee hits
    uint32_t enemyLayers = ~0u;             ///< layers of melee hits (file: names or a number)
    Handle<GameObject> firePointObj, firePoint, firePoint1, firePointMauser, particlePoint, shokerPoint,
        sawPoint, penaPoint, balonchikPoint;
    Handle<StrongBar> strongBar;            ///< the wear or charge bar of the item in hand
    Handle<GameObject> meleWeaponStrongUp;  ///< the panel of that bar
    Handle<GameObject> roundForWeapon;      ///< the counter display of the item in hand
    Handle<Text> roundText;                 ///< its text
    Handle<GameObject> magazineRow;         ///< the cartridge icons of the gun in hand (made here)
    TemplateRef swatterFlySystem;           ///< the swatter's flies
    TemplateRef healingEffect;              ///< the quest's medical kit
    Handle<GameObject> pointFirecracker, InHandObjFirecrackerFull, InHandObjFirecrackerEmpty;
    Handle<GameObject> fife, improvPult, improvBombInHand, trapInHandObjImprov, netInHandObj, dartsInHand;

    // --- state --------------------------------------------------------------------------------------
    int loadLevel = 0;        ///< build index, taken at creation
    bool attack = false;      ///< an attack press is waiting
    bool attackYet = false;   ///< a melee swing is in progress
    int currentStrong = 0;    ///< wear points of the melee weapon in hand
    int attackDamage = 0;     ///< damage of the current swing
    int minusStrong = 0;      ///< wear of the current swing
    bool swatterMuh = false;  ///< the swatter's flies came in this scene
    bool snakeBool = false;   ///< a snake is placed and waits for the next press
    bool improvBool = false;  ///< a remote bomb is placed and waits for the next press
    bool canFirecrackerUse = true;
    /// What a taken press spends from the counter; the branch sets it before the action runs and
    /// spends it after (an action may change it).
    int pressCost = 1;

    /// Per held gun: the magazine and its guards.
    struct GunState {
        int curNumBullet = -1;    ///< index of the last spent icon, -1: full
        std::vector<bool> spent;  ///< icons hidden by shots
        bool reloadYes = true;    ///< the reload sound may play at the next refill
        bool canShoot = true;     ///< a guarded launcher is re-armed
        bool wasHeld = false;     ///< held in the last frame (the held sound)
    };

    // --- operations -----------------------------------------------------------------------------------
    /// A press of the attack button (its listener, and scripts): a press is waiting.
    void Attack();
    /// Drops a waiting press (the game pauses).
    void FalseAttack();
    /// The item `nazva` is used up or broken: it leaves the inventory list (and the hand), the
    /// waiting press is dropped, and one that still waits 1 s later is dropped too.
    void BrokenWeapon(std::string nazva);
    /// Writes the durability record and saves the store; called by the level-end paths.
    void SaveInvegrity();
    /// Called at level end; the attack button's listener stays until the scene ends.
    void RemoveButtonAttackListener();
    /// Heals the player by 50 with the healing effect (a quest's medical kit).
    void MedKitUseQuest();
    /// The quest's revolver: Inventory::QuestRevolver.
    void RevolverUseQuest();
    /// Reads one field back from the record (the inventory's level-start restore): no default, a
    /// stored 0 stays 0; a charge is shown on the bar.
    void LoadInvegrity(const std::string& field);
    /// The restore hook: reloads the wear or charge field of a catalogue item.
    void ReloadDurability(const CatalogueItem& item);

    // --- for the action families -------------------------------------------------------------------
    /// Wear or charge field by name ("bytaStrong", "currentStrongOgnemet"); 0 for an unknown one.
    int Strong(const std::string& field) const;
    void SetStrong(const std::string& field, int value);
    /// The inventory counter of the row's item (0 without an inventory).
    int Count(const WeaponRow& row) const;
    void SetCount(const WeaponRow& row, int value);
    /// A spawn point by its field name ("firePoint1"): the held object's own point of that name
    /// (its muzzle) when it has one, else the field; nullptr when neither is there.
    GameObject* Point(const std::string& name) const;
    /// An object under the player by name, inactive ones included (trails, beams, hand looks).
    GameObject* Part(const std::string& name);
    /// The gun state of a held object (made on first use).
    GunState& Gun(const WeaponRow& row);
    GunState& GunOf(const WeaponRow& row);  // the state as it is, its icons not yet sized
    /// A shot spends one magazine icon: the index moves on and that icon hides.
    void AdvanceMagazine(const WeaponRow& row);
    /// Plays a named sound (nothing for "").
    static void Play(const std::string& sound);
    /// Sets an animator trigger on the player.
    void Trigger(const std::string& name);

    // --- routines -------------------------------------------------------------------------------------
    /// The melee swing of that swing name (as the rows name them: "Byta", "machete", "net").
    Routine MeleeAttack(std::string weaponName);
    /// The gun routines the gun actions start (weapon_guns.cpp): a shot, the re-arm of a guarded
    /// launcher, the AK-47's single shot and burst, a laser beam, the darts' hand-back.
    Routine Shot(const WeaponRow* row);
    Routine Rearm(const WeaponRow* row);
    Routine Ak47Single(const WeaponRow* row);
    Routine Ak47Burst(const WeaponRow* row);
    Routine Beam(const WeaponRow* row);
    Routine DartsBack(const WeaponRow* row);

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The record's load operations, one per field, as scenes call them.
#define LS_INVEGRITY_LOAD(Name, field) \
    void LoadInvegrity##Name() {       \
        LoadInvegrity(field);          \
    }
    LS_INVEGRITY_LOAD(Byta, "bytaStrong")
    LS_INVEGRITY_LOAD(Screw, "screwStrong")
    LS_INVEGRITY_LOAD(Rolling, "rollingStrong")
    LS_INVEGRITY_LOAD(Paddle, "paddleStrong")
    LS_INVEGRITY_LOAD(Swatter, "swatterStrong")
    LS_INVEGRITY_LOAD(Razor, "razorStrong")
    LS_INVEGRITY_LOAD(Kettlebell, "kettlebellStrong")
    LS_INVEGRITY_LOAD(Nosh, "noshStrong")
    LS_INVEGRITY_LOAD(FireAxe, "fireAxeStrong")
    LS_INVEGRITY_LOAD(Machete, "macheteStrong")
    LS_INVEGRITY_LOAD(Woodplank, "woodplankStrong")
    LS_INVEGRITY_LOAD(KitchenKnife, "kitchenknifeStrong")
    LS_INVEGRITY_LOAD(Crowbar, "crowbarStrong")
    LS_INVEGRITY_LOAD(Ognemet, "currentStrongOgnemet")
    LS_INVEGRITY_LOAD(Beer, "currentStrongBeer")
    LS_INVEGRITY_LOAD(Glass, "currentStrongGlass")
    LS_INVEGRITY_LOAD(Saw, "currentStrongSaw")
    LS_INVEGRITY_LOAD(Oil, "currentStrongOil")
    LS_INVEGRITY_LOAD(Morozomet, "currentStrongMorozomet")
    LS_INVEGRITY_LOAD(LaserPushka, "currentStrongLaserPushka")
    LS_INVEGRITY_LOAD(Shoker, "currentStrongShoker")
    LS_INVEGRITY_LOAD(Pena, "currentStrongPena")
    LS_INVEGRITY_LOAD(Balonchik, "currentStrongBalonchik")
#undef LS_INVEGRITY_LOAD

  private:
    void LoadRecordAtStart();
    void FindHeldObjects();
    void MakeMagazineIcons();
    bool RunAction(const WeaponRow& row);
    void ShowCounter(const WeaponRow& row, const std::string& text);
    void ShowMagazine(const WeaponRow& row, int shownIcons);
    void ShowBar(int value);

    void MeleeBranch(const WeaponRow& row, GameObject* held);
    void GunBranch(const WeaponRow& row, GameObject* held);
    void DartsBranch(const WeaponRow& row, GameObject* held);
    void ChargeBranch(const WeaponRow& row, GameObject* held);
    void TankBranch(const WeaponRow& row, GameObject* held);
    void UsesBranch(const WeaponRow& row, GameObject* held);
    void SingleBranch(const WeaponRow& row, GameObject* held);
    void StartPressAction(const WeaponRow& row);
    void SnakeBranch(const WeaponRow& row, GameObject* held);
    void ImprovBranch(const WeaponRow& row, GameObject* held);
    void FirecrackerBranch(const WeaponRow& row, GameObject* held);

    Routine EndOfBrocken();
    Routine ShowTrail(std::string trail);
    Routine EndMele();

    const WeaponTable* table_ = nullptr;
    std::vector<Handle<GameObject>> held_;  // by table row
    std::map<std::string, int> strong_;     // wear and charge fields
    std::map<std::string, GunState> guns_;  // by held object
    std::vector<GunState*> gunOfRow_;       // by table row, into guns_
    std::map<std::string, Handle<GameObject>> parts_;
    std::vector<std::string> trails_;  // trail objects of the table
    std::vector<Handle<UiImage>> icons_;
    const WeaponRow* shownRow_ = nullptr;  // the row whose counter shows this frame
    Handle<GameObject> inHand_;            // the last held object present
    bool magazineShown_ = false;           // a gun's icons show this frame
};

}  // namespace ls
