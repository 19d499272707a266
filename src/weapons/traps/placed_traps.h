#pragma once
// The traps put down on the floor. Each arms itself for `delay` seconds (`countdown` runs down by
// the frame time), then watches a circle of `radius` around itself every frame and springs on
// what comes in: a zombie or the player alike, a trap tells no friend from foe. A sprung trap is
// removed at the end of that frame (the beehive and the flash trap linger a little). Traps keep
// working on a floor the player has left; nothing of them is saved.
//
// Looks: `placedLook` shows while the trap arms and `armedLook` once it is armed, so a player sees
// which traps are live; either may be left unset.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"
#include "weapons/traps/trap_calls.h"

namespace ls {

class LineRenderer;

/// The arming and the looks shared by every trap.
class PlacedTrap : public Component {
  public:
    float delay = 4;   ///< designer-set: seconds before the trap is live
    float radius = 2;  ///< designer-set: the watched circle
    int damage = 0;    ///< designer-set
    float countdown = 0;
    Handle<GameObject> placedLook, armedLook;

    void Start() override;
    void Update() override;
    bool armed() const { return armed_; }
    bool spent() const { return spent_; }

  protected:
    /// Once, when the trap is put down.
    virtual void Placed() {}
    /// Once, in the frame the trap becomes live (before the first Watch).
    virtual void Armed() {}
    /// Every frame once armed, until the trap is spent.
    virtual void Watch() = 0;
    /// Marks the trap as spent and removes it `after` seconds from now (0: end of this frame).
    void Spend(double after = 0);

  private:
    bool armed_ = false, spent_ = false;
};

/// A trap that springs once, on the first zombie or player found in its circle.
class SpringTrap : public PlacedTrap {
  protected:
    void Watch() override;
    /// What the trap does to its victim and around itself; the trap is spent after it.
    virtual void Spring(const traps::Victim& v) = 0;
};

/// "Trap", the bear trap: `damage` (50) and a hold of `timeStan` (10 s) with the trap shown on
/// the victim; sound "BearTrap".
class Trap : public SpringTrap {
  public:
    Trap();
    float timeStan = 10;
    bool yesTrap = true;

  protected:
    void Spring(const traps::Victim& v) override;
};

/// "Mousetrap": `damage` (30) and a hold of `timeStan` (5 s) with the mouse trap shown; sound
/// "BearTrap".
class MouseTrap : public SpringTrap {
  public:
    MouseTrap();
    float timeStan = 5;
    bool yesTrap = true;

  protected:
    void Spring(const traps::Victim& v) override;
};

/// "BananaTrap": `damage` (20), a stun of `timeStan` (10 s) and the dizzy stars; no sound.
class BananaTrap : public SpringTrap {
  public:
    BananaTrap();
    float timeStan = 10;
    bool canBanana = true;

  protected:
    void Spring(const traps::Victim& v) override;
};

/// "ElectricTrap": `damage` (100), the spark visual; sound "ElectricTrap".
class TrapElectro : public SpringTrap {
  public:
    TrapElectro();
    TemplateRef effectElectro;
    bool boom = false;

  protected:
    void Spring(const traps::Victim& v) override;
};

/// "FireTrap": no hit of its own; leaves its flames and the burning ground; sound "Molotov".
class TrapFire : public SpringTrap {
  public:
    TrapFire();
    TemplateRef effectGoreniya, tochkaGorenia;
    bool boom = false;

  protected:
    void Spring(const traps::Victim& v) override;
};

/// "Beehive": opens (hides `land`, shows `landOpen`), lets out the bees and their stinging zone,
/// and is removed 19 s later.
class Beehive : public SpringTrap {
  public:
    Beehive();
    Handle<GameObject> land, landOpen;
    TemplateRef effectBee, tochkaBeehive;
    bool boom = false;
    static constexpr double kOpenFor = 19;

  protected:
    void Spring(const traps::Victim& v) override;
};

/// "FlashTrap": `damage` (5), dizzy and a stun of `timeStan` (10 s); the flash shows for 1 s, then
/// the spent camera (`empty` instead of `full`) for 1 s; sound "cameraTrap".
class FlashTrap : public SpringTrap {
  public:
    FlashTrap();
    float timeStan = 10;
    Handle<GameObject> effectFlash, full, empty;
    bool boom = false;

  protected:
    void Spring(const traps::Victim& v) override;
};

/// "FrostTrap": every zombie or player collider in the circle sets it off, each making the ice
/// burst, its effects and a freezing zone; sound "iceTrapExplosion". `damage` is unused.
class TrapFrost : public PlacedTrap {
  public:
    TrapFrost();
    Handle<GameObject> mainVedro;
    TemplateRef coldparticleEffectexplosion, iceExplosion, coldParticleEffectzone, snowflakeEffectZone;

  protected:
    void Watch() override;
};

/// "PoisonTrap": the first zombie (while `yesEnemy`) and the player (while `yesPlayer`) each let
/// out the poison cloud; the flags are set again 1 s after placing and every 0.5 s after that.
class TrapPoison : public PlacedTrap {
  public:
    TrapPoison();
    TemplateRef effectPoison, tochkaOblakaGaza;
    bool yesPlayer = false, yesEnemy = false;

  protected:
    void Placed() override;
    void Watch() override;
};

/// "Mina": every zombie and the player in the circle take `damage` (70), each with the blast
/// visual; barricades in the circle take it too in that frame, but do not set the mine off.
class Mina : public PlacedTrap {
  public:
    Mina();
    TemplateRef explosionEffect;

  protected:
    void Watch() override;
};

/// "Claymore": put down with "ClaymoreDrop"; armed, it shows its trip beams (`rays`, with
/// "ClaymoreLaser") and every barricade, zombie and the player in its circle takes `damage` (90)
/// and sets it off with "dinamitVzriv".
class Claymore : public PlacedTrap {
  public:
    Claymore();
    TemplateRef explosionEffect;
    Handle<GameObject> rays;

  protected:
    void Placed() override;
    void Armed() override;
    void Watch() override;
};

/// "Microwave": a timed bomb, "Microwave" when put down; when its `countdown` (8 s) runs out it
/// goes off with no victim needed: shake (4, 0.1), "dinamitVzriv", `damage` (40) to every
/// barricade, zombie and the player within `radius` (4).
class Microwave : public PlacedTrap {
  public:
    Microwave();
    TemplateRef explosionEffect;

  protected:
    void Placed() override;
    void Watch() override;
};

/// "Projector", the light projector: once armed (4 s) it flashes ("cameraTrap", shows
/// `cameraTrap`) and throws its beam from `LightPoint` along its facing, as far as the first thing
/// in the way (100 units when nothing is): a zombie there is dazzled for long (the long dizzy
/// stars) and stunned for `timeStan` (30 s). Only that first thing is touched, and never the
/// player: the beam passes him by. The beam shows for half a second, then the projector goes.
class ProjectorTrap : public PlacedTrap {
  public:
    ProjectorTrap();
    float timeStan = 30;
    Handle<GameObject> LightPoint, cameraTrap, LineRendererProjector;
    Handle<LineRenderer> lineRendererProjector;
    bool yes = false;
    static constexpr float kEmptyBeam = 100;
    static constexpr double kBeamShows = 0.5;

  protected:
    void Placed() override;
    void Watch() override;
};

}  // namespace ls

namespace ls {

/// The bees let out of a beehive: for 19 s, within 5 units, the first barricade takes 1 and the
/// first zombie and the player 2 each time the stings are due (1 s after it starts, then every
/// 0.5 s; the player may be stung at once).
class tochkaBee : public Component {
  public:
    static constexpr int damage = 2;
    static constexpr double delay = 19;
    static constexpr float radius = 5;
    bool yesPlayer = false, yesEnemy = false, yesBarrikade = false;

    void Start() override;
    void Update() override;
};

}  // namespace ls
