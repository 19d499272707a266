#pragma once
// Projectile: what every flying shot shares. It sets its body's velocity to `speed` along its own
// right-hand direction when it starts (the spawn rotation decides where it flies) and keeps it. A
// shot acts once: after it has hit and is on its way out, further contacts of the same physics
// step are ignored, so a zombie struck twice in one step by one bullet is hurt once.
//
// Trigger areas that are no target (the house zones, a zombie's attack area) are flown through;
// walls, floors, zombies and barricades end the flight.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

class Collider2D;
class Enemy;
class Rigidbody2D;

class Projectile : public Component {
  public:
    float speed = 20;
    int damage = 40;
    Handle<Rigidbody2D> rb;  ///< empty: the body on this object

    void Start() override;

  protected:
    /// Whether the shot has hit already (then it ignores everything).
    bool spent() const { return spent_; }
    /// Removes the shot at the end of the frame and ignores what it touches from now on.
    void Spend();
    /// The zombie on the other collider's object, or nullptr.
    static Enemy* EnemyOf(Collider2D* other);
    /// Whether the other object carries a barricade.
    static bool IsBarricade(Collider2D* other);
    /// Whether the other collider is a trigger area that is neither a zombie nor a barricade, or a
    /// zombie already dead (its body lies there until it is removed).
    static bool PassesThrough(Collider2D* other);
    static bool IsDead(Collider2D* other);

  private:
    bool spent_ = false;
};

}  // namespace ls
