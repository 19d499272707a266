#include "zombies/coins_drop.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "player/player_health.h"
#include "zombies/zombie_calls.h"

namespace ls {

void CoinsPickup::Awake() { Engine::Get().Destroy(gameObject(), kLifetime); }

void CoinsPickup::Update() {
    if (drop) return;
    for (Collider2D* c : Physics2D::OverlapCircleAll(gameObject()->position(), radius)) {
        GameObject* o = c->gameObject();
        if (!o || !o->GetComponent<PlayerHealth>()) continue;
        drop = true;
        zombies::CallOp(o, "PlayerHealth", payout_);
        Engine::Get().Destroy(gameObject());
        return;
    }
}

LS_COMPONENT(CoinsDrop) { t.Field("radius", &CoinsDrop::radius); }
LS_COMPONENT(CoinsDropBoss) { t.Field("radius", &CoinsDropBoss::radius); }
LS_COMPONENT(CoinsDrop1Coins) { t.Field("radius", &CoinsDrop1Coins::radius); }

}  // namespace ls
