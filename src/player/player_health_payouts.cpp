// PlayerHealth: the coin payouts of kills.
#include "economy/money_player.h"
#include "player/player_health.h"
#include "presentation/audio_manager.h"

namespace ls {

// --- coins ------------------------------------------------------------------------------------------

void PlayerHealth::PayCoins(int coins, const TemplateRef& label, bool sound) {
    if (sound) AudioManager::PlayNamed("coinsDrop");
    // Both counters move by the same amount: a payout of 15 raises each by 15.
    MoneyPlayer::coinsCount += coins;
    MoneyPlayer::coinsDelta += coins;
    // The label appears at pointCoins, or at the player when that handle is empty. It is not
    // attached, so it does not follow the player.
    Spawn(label, pointCoins, false);
}

void PlayerHealth::DropCoinsMob() {
    PayCoins(15, plus5Coins, true);
}
void PlayerHealth::DropCoinsMobInKanalisationOrForest() {
    PayCoins(1, plus1Coins, true);
}
void PlayerHealth::DropCoinsBoss() {
    PayCoins(100, plus15Coins, true);
}
void PlayerHealth::DropCoins15() {
    PayCoins(0, plus25Coins, false);
}

}  // namespace ls
