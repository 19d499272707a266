#pragma once
// The thrown and placed things that burn a fuse: the grenade ("Granade"), the dynamite stick
// ("DinamitOne"), the bomb ("Bomba"), the timed dynamite put down at the feet ("Dinamit"), the
// flash-bang ("Flashka") and the two gas grenades ("GazGranata", "VonGranata").
//
// A thrown one starts flying along its own facing (its local x axis, mirrored when the player
// faces left) at `speed` when it starts; gravity and collisions do the rest. Every one sets
// `countdown` = `delay` when it starts, lowers it by the frame time every frame, and goes off once
// when it reaches 0 (`hasExploded` keeps it from going off twice). A blast hurts every zombie,
// barricade and the player in its circle; the flash-bang stuns and dazes instead and spares
// barricades; a gas grenade leaves a cloud (its visual and its effect zone).
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"

namespace ls {

class Rigidbody2D;

/// The fuse and the throw, shared by every fused object.
class FusedObject : public Component {
  public:
    float speed = 20;        ///< designer-set: throw speed, units/s (placed ones have no body)
    float delay = 3;         ///< designer-set: fuse, scaled seconds
    float countdown = 0;     ///< seconds left of the fuse
    Handle<Rigidbody2D> rb;  ///< the body thrown; its own when not set
    bool hasExploded = false;

    void Start() override;
    void Update() override;

  protected:
    /// Goes off: the object's own effect, then its removal.
    virtual void Explode() = 0;
    /// Lights the fuse's spark and flash at fusesparkPoint (attached) with the fuse sound.
    void LightFuse(const TemplateRef& spark, const TemplateRef& flash, const Handle<GameObject>& point,
                   bool sound);
    bool thrown_ = true;  ///< false for the placed dynamite, which stays where it is put
};

/// A fused blast: `damage` to every zombie, barricade and the player within `radius`.
class FusedBlast : public FusedObject {
  public:
    int damage = 60;
    float radius = 5;
    TemplateRef explosionEffect;  ///< the blast's visual, which removes itself
    float force = 700;            ///< kept for the templates that set it; the blast pushes nothing

  protected:
    /// The blast and the removal of the object.
    void BlastNow();
};

/// "Granade": sound, blast visual, shake (3, 0.1), blast. 60 damage in 5 units after 3 s.
class Grenade : public FusedBlast {
  public:
    Grenade();

  protected:
    void Explode() override;
};

/// What the dynamite stick, the bomb and the timed dynamite share: a spark at the fuse's tip.
class FusedWithSpark : public FusedBlast {
  public:
    TemplateRef fusesparkEffect, fuseflashEffect;
    Handle<GameObject> fusesparkPoint;  ///< the fuse's tip
    void Start() override;
};

/// "DinamitOne": blast visual, shake (3, 0.1), blast, no sound. 80 damage in 4 units after 3 s.
class DinamitOne : public FusedWithSpark {
  public:
    DinamitOne();

  protected:
    void Explode() override;
};

/// "Bomba": blast visual, shake (3, 0.1), "dinamitVzriv", blast. 100 damage in 3 units after 3 s.
class Bomba : public FusedWithSpark {
  public:
    Bomba();

  protected:
    void Explode() override;
};

/// "Dinamit", put down at the feet: shake (4, 0.1), "dinamitVzriv", blast, blast visual. 90 damage
/// in 4 units after 7 s. It has no body and does not fly.
class Dinamit : public FusedWithSpark {
  public:
    Dinamit();

  protected:
    void Explode() override;
};

/// "Flashka": "FlashkaExp", flash and smoke; every zombie and the player within `radius` (7) takes
/// `damage` (5), a 10 s stun and dizziness ("FlashkaStan" for the player). Barricades are spared.
class Flashka : public FusedObject {
  public:
    int damage = 5;
    float radius = 7;
    TemplateRef explosionEffect, smokeEffect;
    static constexpr float kStun = 10;

  protected:
    void Explode() override;
};

/// The gas grenades: "VonGranataSmoke", then the cloud's visual and its effect zone where it lies.
class GasGrenade : public FusedObject {
  public:
    TemplateRef oblakoGazaEffect;  ///< the cloud's visual (removes itself after 10 s)
    TemplateRef tochkaOblakaGaza;  ///< the cloud's effect zone
    float radius = 7;              ///< kept for the templates that set it; the zone has its own

  protected:
    void Explode() override;
};

/// "GazGranata" and "VonGranata" behave alike; their templates choose the cloud.
class GazGranata : public GasGrenade {};
class VonGranata : public GasGrenade {};

}  // namespace ls
