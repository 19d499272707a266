/*
 * Pays the player once for coming near a coin pickup. The three constructors differ only in the
 * PlayerHealth method they hand to CoinsPickup, whose Update calls it through a member pointer.
 */
#include "zombies/coins_drop.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/physics/collider2d.h"
#include "platform/physics/physics2d.h"
#include "player/player_health.h"

namespace ls {

CoinsDrop::CoinsDrop() : CoinsPickup(&PlayerHealth::DropCoinsMob) {}
CoinsDropBoss::CoinsDropBoss() : CoinsPickup(&PlayerHealth::DropCoinsBoss) {}
CoinsDrop1Coins::CoinsDrop1Coins() : CoinsPickup(&PlayerHealth::DropCoinsMobInKanalisationOrForest) {}

void CoinsPickup::Awake() {
    // Sets the time limit at creation; a paid pickup is removed earlier by Update.
    Engine::Get().Destroy(gameObject(), kLifetime);
}

void CoinsPickup::Update() {
    if (drop) return;
    for (Collider2D* c : Physics2D::OverlapCircleAll(gameObject()->position(), radius)) {
        PlayerHealth* player = c->gameObject() ? c->gameObject()->GetComponent<PlayerHealth>() : nullptr;
        if (!player) continue;
        // Set before the payout, so another Update before the removal cannot pay twice.
        drop = true;
        (player->*payout_)();
        Engine::Get().Destroy(gameObject());
        return;
    }
}

LS_COMPONENT(CoinsDrop) {
    LS_FIELDS(CoinsDrop, radius);
}
LS_COMPONENT(CoinsDropBoss) {
    LS_FIELDS(CoinsDropBoss, radius);
}
LS_COMPONENT(CoinsDrop1Coins) {
    LS_FIELDS(CoinsDrop1Coins, radius);
}

}  // namespace ls
