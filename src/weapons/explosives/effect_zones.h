#pragma once
// Effect zones: invisible timed areas with a radius and one arming flag per kind of target. Every
// frame a zone lowers `countdown` and is removed at the end of the frame in which it reaches 0.
// While a flag is set it looks round its circle and acts on the first zombie, the first barricade
// and the player it meets whose flag is set, clearing that flag; a repeating call arms the flags
// again, so a zone reaches at most one zombie, one barricade and the player per period. Only the
// player's flag is set when it starts.
//
//   TochkaGoreniaMolotov    burning ground      10 s, 5 units, armed after 1 s, every 0.5 s
//   TochkaOblakaGaza        slowing cloud       10 s, 7 units, armed after 1 s, every 0.5 s
//   TochkaOblakaGazaGaz     strong poison cloud 10 s, 10 units, every 0.03 s
//   TochkaOblakaGazaPoison  weak poison cloud    5 s, 5 units, every 0.03 s
//   SnowflakeEffectZone     freezing snow        6 s, 2 units, both flags set once, never again
#include "platform/core/component.h"

namespace ls {

class Enemy;
class GameObject;
class PlayerHealth;

class EffectZone : public Component {
  public:
    float delay = 10;     ///< designer-set lifetime, scaled seconds (countdown starts at it)
    float radius = 5;     ///< designer-set
    float countdown = 0;  ///< seconds left
    bool yesPlayer = false, yesEnemy = false, yesBarrikade = false;

    void Start() override;
    void Update() override;

  protected:
    /// First re-arming after, then every (seconds); a period of 0 never re-arms.
    double firstArm_ = 1, armEvery_ = 0.5;
    bool reachesBarricades_ = false;
    virtual void OnZombie(Enemy& e) = 0;
    virtual void OnPlayer(PlayerHealth& p) = 0;
    virtual void OnBarricade(GameObject*) {}
    /// Flags set when the zone starts (the player's only, unless a zone says otherwise).
    virtual void ArmAtStart() { yesPlayer = true; }

  private:
    void Rearm();
};

/// Burning ground of the fire bottle and the fire trap: fire 5 s then 5 damage to the zombie and
/// the player; 1 damage to a barricade.
class TochkaGoreniaMolotov : public EffectZone {
  public:
    int damage = 5;
    static constexpr float kFire = 5;
    static constexpr int kBarricadeDamage = 1;
    TochkaGoreniaMolotov();

  protected:
    void OnZombie(Enemy& e) override;
    void OnPlayer(PlayerHealth& p) override;
    void OnBarricade(GameObject* b) override;
};

/// The slowing (yellow) cloud: 4 s of slowness.
class TochkaOblakaGaza : public EffectZone {
  public:
    static constexpr float kSlow = 4;
    TochkaOblakaGaza();

  protected:
    void OnZombie(Enemy& e) override;
    void OnPlayer(PlayerHealth& p) override;
};

/// The strong poison (green) cloud: poison of 3 s.
class TochkaOblakaGazaGaz : public EffectZone {
  public:
    static constexpr float kPoison = 3;
    TochkaOblakaGazaGaz();

  protected:
    void OnZombie(Enemy& e) override;
    void OnPlayer(PlayerHealth& p) override;
};

/// The weak poison cloud of the poison trap: poison of 1 s, for 5 s.
class TochkaOblakaGazaPoison : public EffectZone {
  public:
    static constexpr float kPoison = 1;
    TochkaOblakaGazaPoison();

  protected:
    void OnZombie(Enemy& e) override;
    void OnPlayer(PlayerHealth& p) override;
};

/// The freezing snow: "iceFreezing" and an 8 s ice tomb, for one zombie and the player, once.
class SnowflakeEffectZone : public EffectZone {
  public:
    static constexpr float kTomb = 8;
    SnowflakeEffectZone();

  protected:
    void OnZombie(Enemy& e) override;
    void OnPlayer(PlayerHealth& p) override;
    void ArmAtStart() override {
        yesPlayer = true;
        yesEnemy = true;
    }
};

}  // namespace ls
