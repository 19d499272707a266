/*
 * Decides what follows a finished level and hands it to the menu component by operation name. The
 * level-end step removes the banner and then goes through Choise, which picks replay or next level
 * and lets only the first request through. The two direct handlers skip that guard and call the
 * menu at once.
 */
#include "rewards/try_again_inter_reclama.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "player/player_health.h"
#include "rewards/banner_with_tips.h"
#include "shared/calls.h"
#include "shared/level_counters.h"

namespace ls {

void tryAgainInterReclama::Awake() {
    if (GameObject* b = Engine::Get().Find("Banner Ad")) banner = b->GetComponent<bannerWithTips>();
    canShowReclamaBonusLevelUp = true;
    blockPokaz = false;
}

void tryAgainInterReclama::CallMenu(const char* op) {
    // Looked up on first use and kept for later calls.
    if (!gameManager) gameManager = Engine::Get().Find("GameManager");
    CallOp(gameManager.Get(), "MainMenu", op);
}

void tryAgainInterReclama::NextLevelShowInterReclama() {
    if (bannerWithTips* b = banner.Get()) b->DestroyBannerMain();
    if (InterstitialReady()) return;  // the service's "closed" event continues
    Choise();
}

void tryAgainInterReclama::ShowInterTryAgainReclama() {
    NextLevelShowInterReclama();
}

void tryAgainInterReclama::Choise() {
    if (blockPokaz) return;
    // Set before the menu call, so a repeated press cannot continue the level twice.
    blockPokaz = true;
    // Death wins: a dead player replays the level even when nextLevel is 1.
    if (PlayerHealth::deadOr || NextLevelFlag::nextLevel != 1)
        CallMenu("ContinueGameAfterReclama");
    else
        CallMenu("LoadNextLevel");
}

void tryAgainInterReclama::TryAgainTryAgainReclama() {
    CallMenu("ContinueGameAfterReclama");
}

void tryAgainInterReclama::TryAgainTryAgainReclama1() {
    CallMenu("LoadNextLevel");
}

void tryAgainInterReclama::ShowReclamaBonusLevelUp() {
    if (!canShowReclamaBonusLevelUp) return;
    // The offer is spent before availability is checked, so a second call stops at the top either
    // way.
    canShowReclamaBonusLevelUp = false;
    // Without an ad service no video is available, and an unavailable offer does nothing.
    if (!RewardedAvailable()) return;
    LogInfo("ADS", "rewarded video \"RewardLevelUp\" requested");
}

LS_COMPONENT(tryAgainInterReclama) {
    LS_OPS(tryAgainInterReclama, NextLevelShowInterReclama, ShowInterTryAgainReclama, TryAgainTryAgainReclama,
           TryAgainTryAgainReclama1, ShowReclamaBonusLevelUp);
}

}  // namespace ls
