/*
 * Ends a laser bolt at its first contact that counts, leaving the impact effect at the bolt's own
 * place and angle. LaserPushka shares the handler unchanged under its own registered name.
 */
#include "weapons/projectiles/laser_bolt.h"

#include "platform/core/engine.h"
#include "platform/physics/rigidbody2d.h"

namespace ls {

void LaserPistolet::OnTriggerEnter2D(Collider2D* other) {
    if (spent() || PassesThrough(other)) return;
    Engine::Get().TryInstantiate(impactEffect, gameObject()->position(), gameObject()->rotation(), nullptr,
                                 "WEAPON");
    Spend();
}

LS_COMPONENT(LaserPistolet) {
    LS_FIELDS(LaserPistolet, speed, rb, impactEffect);
}

LS_COMPONENT(LaserPushka) {
    LS_FIELDS(LaserPushka, speed, rb, impactEffect);
}

}  // namespace ls
