#pragma once
// PlayerHealth: the player's life. Health and armour with their bars; damage from zombies' strike
// areas, from the player's own explosives and traps and from the kill zone; death with the
// game-over panel 2 s later; every status effect that can hit the player; the one-line messenger
// with which the player comments on events; teleport and time stop; and the coin payouts of kills.
// One component; its jobs are written in separate files (player_health_damage.cpp, _statuses,
// _messenger, _time_items, _payouts).
//
// Status effects of one kind do not merge: every call starts its own timed routine, which undoes
// its effect when its own wait ends, so the first to end already restores the value (two
// overlapping slows give back speed 40 when the first ends). Holding effects (stun, traps, frozen
// tomb) set PlayerMovement.stopMove and hide the melee and fire points until they end.
//
//   player->GetComponent<PlayerHealth>()->TakeDamage(5);   // a hit; negative heals (cap 100)
//   health->TakeSlow(5);                                    // 5 s at runSpeed 5
#include <map>
#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"

namespace ls {

class Animator;
class Collider2D;
class HealthBar;
class PlayerMovement;
class Rigidbody2D;
class Text;

class PlayerHealth : public Component {
  public:
    /// Set when the player dies; cleared when a scene's PlayerHealth is created. Read by the
    /// level run (no victory, no survival countdown, no pause key once set) and the ads step.
    static inline bool deadOr = false;

    // --- damage and healing ----------------------------------------------------------------------
    /// Takes damage points (negative heals). Worn armour takes it all instead; health is capped
    /// at 100 whatever maxHealth says; at 0 or below the player dies, once.
    void TakeDamage(int damage);
    /// TakeDamage, with the health it takes counted in damageBy under `source` (a zombie's kind).
    void TakeDamageFrom(int damage, const std::string& source);
    /// Puts armour on: damage goes to the armour points (100 per scene, never refilled).
    void ArmorTrue();

    // --- status effects (each call its own routine; durations in seconds) ------------------------
    /// Burns for timeFire s, then 1 damage.
    void TakeFire(float timeFire);
    /// Poison cloud over the head; 1 damage after poisonTime s.
    void TakePoison(float poisonTime);
    /// Frozen in ice for 8 s (held); the shell breaks and is gone 2 s later.
    void TakeFrostTomb();
    /// Does nothing (frost slows only zombies).
    void TakeFrost(float timeFrost);
    /// Dizziness stars over the head and the "Dizzy" sound.
    void TakeDizzy();
    /// Held for timeStan s.
    void TakeStan(float timeStan);
    /// Caught by a bear trap: held for timeStan s with the trap on the leg, and a remark.
    void BearTrap(float timeStan);
    /// Caught by a mouse trap: held for timeStan s with the trap on the leg, and a remark.
    void MouseTrap(float timeStan);
    /// Run speed 5 for timeSlow s, then 40.
    void TakeSlow(float timeSlow);
    /// Run speed 80 for timeFast s, then 40.
    void TakeFast(float timeFast);
    /// Smokes a cigarette: 15 damage, run speed 100 for 10 s, and a remark.
    void TakeCigarete();
    /// Adrenalin: run speed 100 for 60 s with particles, and a remark.
    void TakeAdrenalin();

    // --- time items -------------------------------------------------------------------------------
    /// Jumps to one of the level's teleport points (more of them on later days). In levels
    /// without a table row only an earlier destination is used again.
    void TeleportWarp();
    /// Stops time for the zombies: every frame each "Enemy" is stunned for 45 s, until
    /// EndTimeWarp's 20 s are over (TimeWarp starts it).
    void TimeWarp();
    /// Ends the time stop 20 s after it is called.
    void EndTimeWarp();

    // --- coin payouts (sound, counters, floating label at pointCoins) ----------------------------
    /// An ordinary kill: +15 coins to the balance and the level's earnings.
    void DropCoinsMob();
    /// A kill on a sewer or forest level: +1 coin.
    void DropCoinsMobInKanalisationOrForest();
    /// A boss kill: +100 coins.
    void DropCoinsBoss();
    /// Only the floating label (the quest pays by itself).
    void DropCoins15();

    // --- messenger --------------------------------------------------------------------------------
    /// Shows `messenger` for `time` seconds. A later message replaces the text; each message's
    /// own timer still hides the panel when it ends.
    void StartMessenger(const std::string& messenger, float time);
    /// The day's announcements, scheduled by the build index (bound by the level scene).
    void WhatIsTheDay();
    /// The location remark of the first sewer (51) and forest (56) level.
    void ReplicInInstance();
    void NewTenants();
    void BlackDay();
    /// The flashlight remark; switches the flashlight on.
    void Flashlight();
    void RedDay();
    void ToxicKanalization();
    void DarkForest();
    void PoliceCall();
    void HazmatYellow();
    void Fireman();
    void isOfficeBoss();
    void BoxerBoss();
    void isHelikopter();
    void BearTrapMessenger();
    void MouseTrapMessenger();
    /// Registered under its own name, whose first letter is the Cyrillic capital Es.
    void CigarettesMessenger();
    void AdrenalinMessenger();
    /// Re-arms the head-contact hit (called every 3 s).
    void OnHeadZombies();

    // --- designer values -------------------------------------------------------------------------
    int maxHealth = 100;
    int currentArmor = 100;
    Handle<HealthBar> healthBar, armorBar;
    Handle<GameObject> armorBarObj;
    Handle<GameObject> GameOver, interfaceForWeapon;
    Handle<GameObject> joyStick, fireButton, roundForWeapon;
    /// The held-item controller's melee and fire points, hidden while the player is held or dead.
    Handle<GameObject> meleAttackPoint, firePointObj;
    TemplateRef bloodEffect;
    Handle<GameObject> particlePoint;
    Handle<GameObject> flameEffect;
    TemplateRef poisonEffect, dizziStarsEffect;
    Handle<GameObject> iceTrap, iceTombBrocken;
    Handle<GameObject> bearTrap, mouseTrap;
    Handle<GameObject> cigareteInHand, adrenalinParticleInHand;
    /// The flickering flashlight the player carries on the dark days, shown with its remark.
    Handle<GameObject> flashlight;
    Handle<GameObject> PlayerMessenger;
    Handle<Text> playerMessengerText;
    TemplateRef teleportEffect;
    Handle<GameObject> teleportPoint1, teleportPoint2, teleportPoint3, teleportPoint4, teleportPoint5,
        teleportPoint6, teleportPoint7, teleportPoint8, teleportPoint9, teleportPoint10;
    TemplateRef plus1Coins, plus5Coins, plus15Coins, plus25Coins;
    Handle<GameObject> pointCoins;

    // --- state ----------------------------------------------------------------------------------
    int currentHealth = 100;
    /// Health lost in this scene by what took it: a zombie's kind (its object name), "fire",
    /// "poison", "cigarette", or "other" (the player's own blasts and traps, the kill zone).
    std::map<std::string, int> damageBy;
    bool armor = false;
    bool death = false;
    int lvl = 0;
    float fireTake = 0, poisonTake = 0, tombTimer = 0;
    float stanTime = 0, slowTime = 0, fastTime = 0;
    bool cigara = false;
    float timerCigara = 0;
    bool onHeadZombie = false;
    float timeForMessenger = 0;
    std::string xr;
    int langNumber = 0;
    Handle<GameObject> warp;
    int y = 0;
    bool startSeachEnemy = false;
    std::vector<Handle<GameObject>> enemys;
    Handle<Animator> anim;
    Handle<Rigidbody2D> rb;
    Handle<PlayerMovement> playerMovement;

    void Awake() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D* other) override;
    void OnTriggerStay2D(Collider2D* other) override;
    /// A zombie's head counts only once the head-hit time has come (onHeadZombie).
    bool HearsTriggerStay(const Collider2D*) const override { return onHeadZombie; }
    void OnCollisionEnter2D(const Collision2D& c) override;

  private:
    /// Reads the player's remarks (assets/data/player_remarks.json) if not read yet: a bad table
    /// fails the scene's load, not a later remark.
    void LoadRemarks();
    void UpdateCigarette();
    void UpdateTimeStop();
    void Die();
    void Hold(bool held);
    void RunSpeed(float speed);
    void PayCoins(int coins, const TemplateRef& label, bool sound);
    GameObject* Spawn(const TemplateRef& tmpl, const Handle<GameObject>& at, bool attach);
    bool TouchesBody(Collider2D* other) const;
    bool FirstThisStep(Collider2D* other);
    Routine DeadTrue();
    Routine FireTake(float seconds, std::string source);
    Routine PoisonTake(float seconds);
    Routine TombTimer(float seconds);
    Routine NoTomb();
    Routine Stan(float seconds);
    /// Holds the player still for the trap's time with the trap shown on him.
    void CaughtInTrap(float timeStan, Handle<GameObject> trap);
    Routine HeldInTrap(float seconds, Handle<GameObject> trap);
    Routine TimeSlow(float seconds);
    Routine TimeFast(float seconds);
    Routine NoAdrenalin();
    Routine TimeWarpEnd();

    struct StepContact {
        Handle<Collider2D> other;
        unsigned long long step;
    };
    std::vector<StepContact> contactsThisStep_;
    std::string damageSource_;  // what the damage being taken comes from; empty: "other"
};

}  // namespace ls
