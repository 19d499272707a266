/*
 * Launches a shot and supplies the contact tests that the shot types build their trigger handlers
 * from. Those handlers check spent() first, then PassesThrough, and call Spend last.
 */
#include "weapons/projectiles/projectile.h"

#include "platform/core/engine.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "zombies/enemy.h"

namespace ls {

void Projectile::Start() {
    if (!rb) rb = gameObject()->GetComponent<Rigidbody2D>();
    if (Rigidbody2D* b = rb.Get()) b->SetVelocity(gameObject()->right() * speed);
}

void Projectile::Spend() {
    spent_ = true;
    Engine::Get().Destroy(gameObject());
}

Enemy* Projectile::EnemyOf(Collider2D* other) {
    return other && other->gameObject() ? other->gameObject()->GetComponent<Enemy>() : nullptr;
}

bool Projectile::IsDead(Collider2D* other) {
    Enemy* e = EnemyOf(other);
    return e && e->death;
}

bool Projectile::IsBarricade(Collider2D* other) {
    return other && other->gameObject() && other->gameObject()->GetComponentByName("Barrikade");
}

bool Projectile::PassesThrough(Collider2D* other) {
    // A live zombie's trigger collider gives false, so it can be hit; a dead zombie gives true
    // even when its collider is solid. A null collider gives false, so a caller that does not test
    // for null treats it as a contact.
    return other && ((other->isTrigger && !EnemyOf(other) && !IsBarricade(other)) || IsDead(other));
}

}  // namespace ls
