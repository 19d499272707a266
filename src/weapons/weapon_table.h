#pragma once
// The held-item table (assets/data/weapons.json): one row per held object, in the order the
// held-item controller checks them each frame. A row names its dispatch rule (`branch`: how the
// press is taken, what it spends and which displays show) and the action the press starts
// (`action`: a routine registered by the family that owns it, see WeaponActions in weapon.h).
// The item itself (counter, wear, charge) is the catalogue row of the held object's name.
//
//   const WeaponTable& table = WeaponTable::Game();
//   const WeaponRow* r = table.Find("RevolverInHand");   // r->branch == WeaponBranch::Gun
//   int size = r->magazine;                                // 6
//
// A row with a mistake (a held object the catalogue does not know, an unknown branch or action, a
// projectile template that does not load) stops the load with one line naming the file and row.
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/data_table.h"

namespace ls {

struct CatalogueItem;

/// How the controller takes a press for a held object.
enum class WeaponBranch {
    Melee,        ///< wear-point swing (or the net and the sword, without wear)
    Gun,          ///< cartridge gun: magazine icons, refill points, reload sound, one a press
    Darts,        ///< up to three darts shown in the hand
    Charge,       ///< sprayers and tools counted in charge units, with a charge bar
    Tank,         ///< beer and glass: the routine spends the charge
    Uses,         ///< throwables and placed devices: one use a press
    Single,       ///< single-use traps, devices and consumables: the routine spends the item
    Snake,        ///< the snake: placed by one press, released by the next
    Improv,       ///< the remote bomb: placed by one press, set off by the next
    Firecracker,  ///< one bang per scene at the melee point
};

/// The branch as the table writes it ("melee", "gun", ...).
const char* WeaponBranchName(WeaponBranch b);

struct WeaponRow {
    std::string held;                     ///< the held object's name (the row's name)
    const CatalogueItem* item = nullptr;  ///< its catalogue row
    WeaponBranch branch = WeaponBranch::Single;
    std::string action;   ///< the registered action the press starts ("" for none)
    std::string routine;  ///< the routine's name in words, for the family that runs it
    bool rifle = false;   ///< held with both hands: the rifle pose

    // --- sounds ------------------------------------------------------------------------------------
    std::string pressSound;   ///< played by the controller when a press is taken
    std::string emptySound;   ///< a press with nothing left
    std::string reloadSound;  ///< once per refill (guns, launchers), or on a new load (charge items)

    // --- guns and launchers ------------------------------------------------------------------------
    int magazine = 0;           ///< cartridge icons of the magazine (0: none)
    int refillEvery = 0;        ///< refill at every multiple of this ...
    int refillUpTo = 0;         ///< ... from refillEvery up to this
    std::vector<int> refillAt;  ///< or at exactly these counts
    bool guard = false;         ///< one shot until the re-arm routine allows the next
    double rearm = 1;           ///< seconds until a guarded launcher can fire again
    std::string loadedObj;      ///< shown while loaded, hidden by the shot (the bolt, the shell)
    std::string emptyObj;       ///< shown from the shot until the re-arm
    std::string cartridge;      ///< sprite of the magazine icons

    // --- shots -------------------------------------------------------------------------------------
    std::string shotSound;             ///< played by the shot routine
    std::string burstSound;            ///< played by a two-shot burst (the AK-47)
    bool shotSoundAfter = false;       ///< ... after the projectile instead of before
    std::vector<std::string> bullets;  ///< projectile templates (darts: by darts left, 1..3)
    std::vector<float> spread;         ///< each projectile once per angle offset (degrees)
    std::vector<std::string> effects;  ///< muzzle effect templates
    bool effectOnPoint = false;        ///< muzzle effects hang on the fire point
    std::string firePoint = "firePoint";
    std::string trigger = "PistolShoot";  ///< animator trigger after the shot
    double wait = 0;                      ///< seconds before the shot (0: one frame after it)

    // --- beams -------------------------------------------------------------------------------------
    int beamDamage = 0;      ///< to a zombie the ray hits
    int beamBarricade = 0;   ///< to a barricade the ray hits
    std::string beamLine;    ///< the line renderer object of the beam
    float beamLength = 100;  ///< when the ray hits nothing
    double beamTime = 0.2;   ///< seconds the beam shows

    // --- charge items ------------------------------------------------------------------------------
    int step = 0;  ///< charge units a press spends (0: the routine spends them)

    // --- melee -------------------------------------------------------------------------------------
    std::string swing;  ///< the swing's name (as MeleeAttack is called)
    int damage = 0;     ///< damage of one hit
    std::string trail;  ///< object shown 0.1 s into the swing ("" for none)
    std::string swingSound = "Swoosh";
    std::string hitSound;      ///< besides the damage
    std::string breakSound;    ///< when it breaks
    std::string hitEffect;     ///< "stun" (dizzy and 10 s stun), "net" (held, and the net is gone)
    bool pressSpends = false;  ///< the press itself spends one use (the net)
    bool flies = false;        ///< the first time it is held in a scene, the flies come (the swatter)

    // --- uses and single items ---------------------------------------------------------------------
    bool needsCount = false;            ///< a press acts only while the counter is above 0
    bool keepMeleePoint = false;        ///< the melee point stays shown while it is held
    std::string heldSound;              ///< played once each time it comes into the hand
    bool display = false;               ///< the counter display shows while it is held
    std::vector<std::string> handObjs;  ///< darts: the hand's look with 3, 2 and 1 darts left

    /// The row as the file has it, for fields a family reads itself.
    DataRow data;

    /// Whether `count` is a refill point of this gun.
    bool IsRefill(int count) const;
    /// The item name.
    const std::string& Item() const;
};

class WeaponTable {
  public:
    /// Reads and checks the table against the catalogue and the registered actions; throws
    /// ContentError naming the file and the row. Projectile templates are checked in the assets
    /// folder beside the data folder.
    static WeaponTable Load(const std::string& path);
    /// The game's table (weapons.json in the data folder), read on first use.
    static const WeaponTable& Game();

    const std::vector<WeaponRow>& Rows() const { return rows_; }
    const WeaponRow* Find(const std::string& held) const;
    /// The row of a melee swing by its swing name ("Byta", "machete"), or nullptr.
    const WeaponRow* FindSwing(const std::string& swing) const;
    /// The row of an item name, or nullptr.
    const WeaponRow* FindItem(const std::string& item) const;

    /// The durability fields of the saved record, in the record's order.
    const std::vector<std::string>& RecordFields() const { return record_; }

  private:
    std::string file_;
    std::vector<WeaponRow> rows_;
    std::unordered_map<std::string, size_t> byHeld_, bySwing_, byItem_;
    std::vector<std::string> record_;
};

/// Whether template `name` loads from the running scene's assets; a failure is logged once
/// under WEAPON (the shot is then not fired).
bool WeaponTemplateLoads(const std::string& name);

}  // namespace ls
