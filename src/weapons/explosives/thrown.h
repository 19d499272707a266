#pragma once
// The thrown things without a fuse: the fire bottle ("Molotov"), the flare and its light, the
// plates, and the snowball and toy plane. Each starts flying along its own facing (its local x
// axis, mirrored when the player faces left) at `speed` when it starts.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "platform/core/registry.h"

namespace ls {

class Enemy;
class Rigidbody2D;

/// Launch shared by the thrown things: velocity = facing x speed when it starts.
class ThrownObject : public Component {
  public:
    float speed = 20;        ///< designer-set, units/s
    Handle<Rigidbody2D> rb;  ///< the body thrown; its own when not set
    void Start() override;
};

/// "Molotov": its fuse's flash burns at the neck while it flies; at its first collision with
/// anything the burning ground (the fire visual and the fire zone) starts on the floor below the
/// spot, with "Molotov", and the bottle is gone.
class Molotov : public ThrownObject {
  public:
    TemplateRef effectGoreniya;  ///< the fire visual (removes itself after 10 s)
    TemplateRef tochkaGorenia;   ///< the fire zone
    TemplateRef fuseflashEffect;
    Handle<GameObject> fusesparkPoint;
    /// Kept for the templates that set them; the bottle has no fuse.
    float delay = 3, radius = 5, force = 700, countdown = 0;
    bool broken = false;

    void Start() override;
    void OnCollisionEnter2D(const Collision2D& c) override;
};

/// "Flare": "flare" when it starts; burns for 30 s. Its light is a FlareLight.
class Flare : public ThrownObject {
  public:
    static constexpr double kLifetime = 30;
    void Start() override;
};

/// Flickers the 2D lights on its object: intensity = lerp(minRange, maxRange, ping-pong of the game
/// time over flickerSpeed), the factor clamped to 0..1.
class FlareLight : public Component {
  public:
    float minRange = 0.9f, maxRange = 1.5f, flickerSpeed = 4;
    void Update() override;
};

/// What plates, the snowball and the toy plane share: on the first trigger or collider they meet,
/// a zombie among them gets Hit, and in every case the impact visual, the sound and the removal.
class ThrownHitter : public ThrownObject {
  public:
    TemplateRef impactEffect;
    bool hit = false;  ///< has met something

    void OnTriggerEnter2D(Collider2D* other) override;
    void OnCollisionEnter2D(const Collision2D& c) override;

  protected:
    virtual void HitZombie(Enemy& e) = 0;
    /// After the zombie (if any): what the thing leaves where it broke.
    virtual void Impact() {}
    virtual const char* Sound() const = 0;

  private:
    void Meet(GameObject* other);
};

/// "Plates": `damage` (15) to a zombie; "Plates" and the shards in every case.
class Plates : public ThrownHitter {
  public:
    int damage = 15;
    Plates() { speed = 15; }

  protected:
    void HitZombie(Enemy& e) override;
    const char* Sound() const override { return "Plates"; }
};

/// "Snowball": bursts into a freezing snow zone (`snowZone`) where it lands, with "Snowman_sound"; a
/// zombie it strikes takes `damage`.
class Snowball : public ThrownHitter {
  public:
    int damage = 5;
    TemplateRef snowZone;
    Snowball() { speed = 14; }

  protected:
    void HitZombie(Enemy& e) override;
    void Impact() override;
    const char* Sound() const override { return "Snowman_sound"; }
};

/// "Plane": a toy plane that glides ahead; the zombie it strikes takes `damage`, is dazed and
/// stunned for `stunTime`; "Swoosh" as it crashes.
class PaperPlane : public ThrownHitter {
  public:
    int damage = 25;
    float stunTime = 3;
    PaperPlane() { speed = 9; }

  protected:
    void HitZombie(Enemy& e) override;
    const char* Sound() const override { return "Swoosh"; }
};

}  // namespace ls
