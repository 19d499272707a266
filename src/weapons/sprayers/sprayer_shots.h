#pragma once
// What the sprayers and powered tools put into the world: the flamethrower's and freezer gun's
// shots, the foam and oil puddles, the stun gun's spark and the spray can's cloud, and the two
// small components of the saw held in the hand.
//
// A shot flies along its own facing (its local x axis, mirrored when the player faces left) at
// `speed` from its creation and acts once, at its first collision, on everything in its radius:
//   OgnemetBullet    zombie: fire 3 s and `damage`; the player: fire 1 s and damage / 2;
//                    a barricade: `damage`
//   MorozometBullet  zombie: ice tomb 4 s and `damage`; the player: `damage`; barricades untouched
// A puddle lies where it falls and slows (foam, 120 s) or speeds up (oil, 20 s) one zombie and the
// player each 2 s, zombies only from its second second. The spark and the spray hurt every zombie
// in their radius once, when they appear, and are gone a second later.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"

namespace ls {

class Enemy;
class PlayerHealth;
class Rigidbody2D;
class SpriteRenderer;

/// Flight shared by the two shots.
class SprayerShot : public Component {
  public:
    float speed = 20;  ///< designer-set, units/s
    int damage = 20;
    float radius = 1;
    Handle<Rigidbody2D> rb;  ///< its own body when not set
    void Start() override;
    void OnCollisionEnter2D(const Collision2D& c) override;

  protected:
    virtual void Burst() = 0;
    bool done_ = false;
};

/// The flamethrower's ball of fire; its trail (`flameEffect`) hangs at its `firePoint`.
class OgnemetBullet : public SprayerShot {
  public:
    TemplateRef flameEffect;
    Handle<GameObject> firePoint;
    static constexpr float kZombieFire = 3, kPlayerFire = 1;
    void Start() override;

  protected:
    void Burst() override;
};

/// The freezer gun's ball of frost.
class MorozometBullet : public SprayerShot {
  public:
    bool yesExp = false;  ///< set at creation, cleared when it bursts
    static constexpr float kTomb = 4;
    MorozometBullet() { radius = 0.5f; }
    void Awake() override { yesExp = true; }

  protected:
    void Burst() override;
};

/// A puddle: removed its lifetime after it appears; acts on one zombie and the player per 2 s.
class Puddle : public Component {
  public:
    float radius = 0.5f;
    bool yesPlayer = false, yesEnemy = false;
    /// Designer-set: how far ahead of where it is made the puddle lands, units; it lies on the
    /// floor below that spot.
    float reach = 0;
    void Start() override;
    void Update() override;

  protected:
    virtual double Lifetime() const = 0;
    virtual void OnZombie(Enemy& e) = 0;
    virtual void OnPlayer(PlayerHealth& p) = 0;
};

/// Foam: slows for 5 s; lies 120 s.
class Pena : public Puddle {
  protected:
    double Lifetime() const override { return 120; }
    void OnZombie(Enemy& e) override;
    void OnPlayer(PlayerHealth& p) override;
};

/// Oil: speeds up for 1 s; lies 20 s.
class Oil : public Puddle {
  protected:
    double Lifetime() const override { return 20; }
    void OnZombie(Enemy& e) override;
    void OnPlayer(PlayerHealth& p) override;
};

/// A hit at the muzzle: `damage` once to every zombie within `radius` when it appears; gone 1 s
/// later. It strikes as it is made, not in the next frame: the press that spends the last charge
/// hands the tool back at once, and the hit made at its muzzle still lands.
class MuzzleHit : public Component {
  public:
    float radius = 0.1f;
    int damage = 15;
    void Awake() override;
};

/// The stun gun's spark.
class ShokerOff : public MuzzleHit {};

/// The spray can's cloud.
class DeleteBallonchik : public MuzzleHit {
  public:
    DeleteBallonchik() {
        radius = 1;
        damage = 35;
    }
};

/// The stun gun's visual: gone 1 s after it appears (also when the tool left the hand at once).
class ShokerEffOff : public Component {
  public:
    void Awake() override;
};

/// The saw's blade in the hand blinks: hidden when it starts, then shown and hidden in turn every
/// 0.5 s.
class SawInHandMove : public Component {
  public:
    Handle<SpriteRenderer> image;  ///< its own sprite when not set
    bool can = true;
    /// Shows the blade if hidden, hides it if shown.
    void OnOff();
    void Start() override;
    void Update() override;

  private:
    Routine Blink();
};

/// Plays "ChainsawStart" once, in the first frame after it is created.
class SawStartSound : public Component {
  public:
    bool startYes = true;
    void Update() override;
};

}  // namespace ls
