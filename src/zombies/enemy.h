#pragma once
// Enemy: a zombie's health, its death and the timed status effects that weapons, traps and
// devices put on it. Every hit in the game reaches a zombie through TakeDamage; the status
// operations are called by the weapon and device code, which pairs the visual-only ones with a
// mechanical one (dizziness and sleep with TakeStan, the bubble with TakeSlow).
//
// Each status call stores its duration, acts at once and starts its own routine that undoes the
// effect when its own wait ends, so two holds overlap freely: the first to end releases the zombie
// even while a later one still runs, and stacked slows and fasts multiply the speed and undo one
// factor each. A death counts once; hits on a dead zombie still lower the health and the bar.
//
// A hit that leaves the zombie alive makes it flinch: its body flashes red for a moment and it
// plays its short "hurt" pose. The flinch is only seen: it leaves the movement and the attack alone.
#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"

namespace ls {

class Animator;
class Rigidbody2D;
class EnemyAI;
class HealthBarEnemy;

class Enemy : public Component {
  public:
    // --- designer-set ---------------------------------------------------------------------------
    /// Starting health; damage is taken off this same field, so it is the health during play.
    int maxHealth = 100;
    int currentHealth = 0;  ///< maxHealth at creation (kept for the record)
    Handle<HealthBarEnemy> healthBar;
    Handle<GameObject> hpBarObject;    ///< the visible bar: hidden on the dark days and at death
    TemplateRef bloodEffect;           ///< spawned on every hit that leaves the zombie alive
    Handle<GameObject> zombiePoint;    ///< the attack's hit area: hidden while held and when dead
    Handle<GameObject> particlePoint;  ///< effects spawned on the zombie hang here
    /// Coin pickups left at death: 15 coins, the boss's 100, and the 1 of the sewer and forest.
    TemplateRef deathCoinsPrefab, deathCoinsPrefabBoss, deathCoinsPrefab1Coins;
    bool isBoss = false, isKamikadze = false, isKanalisationOrForestLevel = false;
    TemplateRef explosionEffect;  ///< the exploding zombie's blast
    Handle<GameObject> flameEffect, iceTrap, iceTombBrocken, bearTrap, mouseTrap, net;
    TemplateRef dizziStarsEffect, dizziStarsLongEffect, zzzEffect, babbleEffect, poisonEffect;
    Handle<GameObject> arrowBow1, arrowBow2, arrowBow3, arrowArbalet1, arrowArbalet2, arrowArbalet3;

    // --- code-set -------------------------------------------------------------------------------
    /// Duration (s) of the latest status call of each kind.
    float fireTake = 0, poisonTake = 0, stanTime = 0, tombTimer = 0, slowTime = 0, fastTime = 0;
    int numberBowArrow = 0, numberArbaletArrow = 0;  ///< arrows stuck in the zombie
    bool death = false;                              ///< set once, at death
    int lvl = 0;                                     ///< saved "Level" at creation

    /// Blast radius and damages of the exploding zombie.
    static constexpr float kBlastRadius = 4;
    static constexpr int kBlastDamage = 20;
    /// Seconds between death and removal (the death animation).
    static constexpr double kDeathDelay = 1.2;
    /// How long the body shows the red of a hit, and that red (it multiplies the sprite's colours).
    static constexpr double kFlinchTime = 0.15;
    static constexpr Color kFlinchTint{1.0f, 0.5f, 0.45f, 1.0f};

    // --- damage -----------------------------------------------------------------------------
    /// Takes `damage` health points (any phase). At 0 or below the zombie dies once: coin pickup,
    /// death animation, kill counted, removal 1.2 s later (at once for the exploding zombie).
    void TakeDamage(int damage);
    /// The exploding zombie's blast: 20 damage to every barricade, zombie and player within 4
    /// units, then the zombie is removed at once. Called from its death.
    void DieKamikadze();

    // --- statuses (durations in scaled seconds) -------------------------------------------------
    /// Burning: flames shown for timeFire s, then 10 damage.
    void TakeFire(float timeFire);
    /// Poison visual; 1 damage after poisonTime s.
    void TakePoison(float poisonTime);
    /// Stunned for timeStan s: no moving, no attacking.
    void TakeStan(float timeStan);
    /// As TakeStan, with the bear trap shown.
    void BearTrap(float timeStan);
    /// As TakeStan, with the mouse trap shown.
    void MouseTrap(float timeStan);
    /// Held in a net for 60 s.
    void TakeNet();
    /// Frozen in an ice block for `time` s; the broken ice shows for 2 s after.
    void TakeFrostTomb(float time);
    /// Half speed for timeSlow s.
    void TakeSlow(float timeSlow);
    /// Double speed for timeFast s.
    void TakeFast(float timeFast);
    /// Stars over the head and the sound "Dizzy" (short and long stars).
    void TakeDizzy();
    void TakeLongDizzy();
    /// Sleep visual (skipped when the zombie has none).
    void TakeZZZ();
    /// Bubble visual (skipped when the zombie has none).
    void TakeBubble();
    /// Shows a stuck bow or crossbow arrow for 3 s (up to three at once).
    void TakeBowArrow();
    void TakeArbaletArrow();

    /// The movement component on the same object (null when it has none).
    EnemyAI* ai() const;
    /// True while the body shows the red of a recent hit.
    bool Flinching() const { return flinching_; }

    void Awake() override;

  private:
    enum class Hold { Stun, BearTrap, MouseTrap };
    void StartHold(Hold kind, float seconds);
    Routine HoldFor(Hold kind, float seconds);
    Routine FireFor(float seconds);
    Routine PoisonFor(float seconds);
    Routine NetFor();
    Routine TombFor(float seconds);
    Routine SpeedFor(float seconds, float factor);
    Routine ArrowFor(Handle<GameObject> arrow, int* counter, bool resetToZero);
    void StickArrow(int& counter, Handle<GameObject> first, Handle<GameObject> second,
                    Handle<GameObject> third);
    void SpawnAtParticlePoint(const TemplateRef& t, double lifetime);
    void SetAiDead(bool dead);
    void Flinch();
    Routine FlinchFor(unsigned hit);

    Handle<Animator> anim_;
    Handle<Rigidbody2D> rb_;
    Handle<EnemyAI> ai_;
    Color bodyColor_ = Color::White();  // the body's own colour, put back when a flinch ends
    bool flinching_ = false;
    unsigned flinchHit_ = 0;  // the latest hit's number: only its own routine ends the flinch
};

}  // namespace ls
