/*
 * Decides at each trigger contact whether a bullet flies on or ends. Ladder tags are screened
 * before the shared pass-through test, and whatever gets past both spends the bullet, hurt or not.
 */
#include "weapons/projectiles/bullet.h"

#include <string>

#include "platform/core/registry.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/rigidbody2d.h"
#include "shared/calls.h"
#include "zombies/enemy.h"

namespace ls {

namespace {

// Ladders and the waypoints at their ends ("LPoint1".."LPoint11", "RPoint1".."RPoint11").
bool IsLadderTag(const std::string& tag) {
    if (tag == "Ladder") return true;
    // The shortest match, "LPoint1", has 7 characters; the size test comes first and so also
    // guards the indexing after it.
    if (tag.size() < 7 || (tag[0] != 'L' && tag[0] != 'R') || tag.compare(1, 5, "Point") != 0) return false;
    const std::string n = tag.substr(6);
    // Refuses "LPoint01" and "LPoint111". With one or two characters, checked as digits below,
    // stoi can neither throw nor overflow.
    if (n.empty() || n.size() > 2 || n[0] == '0') return false;
    for (char c : n)
        if (c < '0' || c > '9') return false;
    const int v = std::stoi(n);
    return v >= 1 && v <= 11;
}

}  // namespace

void Bullet::OnTriggerEnter2D(Collider2D* other) {
    if (spent() || !other || !other->gameObject()) return;
    // The tag test lets the bullet through a ladder collider even when it is solid, which
    // PassesThrough alone would not do for a live or plain object.
    if (IsLadderTag(other->gameObject()->tag) || PassesThrough(other)) return;
    if (IsBarricade(other)) CallOp(other->gameObject(), "Barrikade", "TakeDamage", damage, "WEAPON");
    if (Enemy* e = EnemyOf(other)) e->TakeDamage(damage);
    Spend();
}

LS_COMPONENT(Bullet) {
    LS_FIELDS(Bullet, speed, damage, rb);
}

}  // namespace ls
