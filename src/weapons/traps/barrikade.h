#pragma once
// The wooden barriers the player puts up: the barricade ("Barrikade") and the finished spikes
// ("Spikes"), with the building spikes ("MainSpikesPrefab") that turn into them.
//
// A barrier blocks zombies with its solid collider; a zombie leaning on it wears it down through
// its barricade-touching point (DamageFromZombie: 10 health at most every 2 seconds, however many
// zombies lean on it), a zombie's strike area that enters it takes 5, and blasts, bullets and
// devices call TakeDamage. The look follows the health: `damageStates` lists the pictures from
// whole to nearly broken, one shown at a time. At 0 it falls: "WoodBundle", the dust and falling
// planks, and the whole placed object goes. A broken barrier takes no more hits, so zombies that
// were striking it in that frame strike nothing and walk on.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"

namespace ls {

class HealthBarEnemy;

class WoodBarrier : public Component {
  public:
    int maxHealth = 80;  ///< designer-set starting health; holds the health during play
    Handle<HealthBarEnemy> healthBar;
    TemplateRef woodDust, woodFall;
    std::vector<Handle<GameObject>> damageStates;  ///< looks from whole to nearly broken
    bool YesDamage = false;

    static constexpr float kWearPeriod = 2;  ///< seconds between two wear hits
    static constexpr int kWearDamage = 10;

    void Awake() override;
    void Start() override;
    /// A zombie leaning on it: 10 damage when the wear is due, else nothing.
    void DamageFromZombie();
    void TakeDamage(int damage);
    bool broken() const { return broken_; }
    int startHealth() const { return startHealth_; }

  protected:
    /// The object that goes when the barrier falls.
    virtual GameObject* WholeObject();

  private:
    void ShowState();
    int startHealth_ = 0;
    bool broken_ = false;
};

/// The barricade of planks; the zombie strike that enters it takes 5.
class Barrikade : public WoodBarrier {
  public:
    static constexpr int kStrikeDamage = 5;
    void OnTriggerEnter2D(Collider2D* other) override;
    /// Fire does nothing to it.
    void TakeFire(float timeFire);

  protected:
    GameObject* WholeObject() override;
};

/// The finished spikes: 50 health; they hurt nobody.
class Spikes : public WoodBarrier {
  public:
    Spikes();
};

/// The spikes being built: "WoodBuilding" and dust at `particlePoint` when put down; once its
/// `countdown` (from `delay`, 4 s) is down to 2 the parts give way to the finished barrier.
class MainSpikesPrefab : public Component {
  public:
    float delay = 4, countdown = 0;
    Handle<GameObject> partsSpikes, spikesPrefab, particlePoint;
    TemplateRef woodDust;
    bool iCan = true;

    void Start() override;
    void Update() override;
};

}  // namespace ls
