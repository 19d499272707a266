#include "rewards/try_again_inter_reclama.h"

#include "levels/level_controller.h"
#include "levels/main_menu.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "player/player_health.h"
#include "rewards/banner_with_tips.h"

namespace ls {

void tryAgainInterReclama::Awake() {
    if (GameObject* b = Engine::Get().Find("Banner Ad")) banner = b->GetComponent<bannerWithTips>();
    canShowReclamaBonusLevelUp = true;
    blockPokaz = false;
}

MainMenu* tryAgainInterReclama::Menu() {
    if (!mainMenu)
        if (GameObject* gm = Engine::Get().Find("GameManager")) mainMenu = gm->GetComponent<MainMenu>();
    return mainMenu.Get();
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
    blockPokaz = true;
    MainMenu* m = Menu();
    if (!m) return;
    if (PlayerHealth::deadOr || LevelController::nextLevel != 1)
        m->ContinueGameAfterReclama();
    else
        m->LoadNextLevel();
}

void tryAgainInterReclama::TryAgainTryAgainReclama() {
    if (MainMenu* m = Menu()) m->ContinueGameAfterReclama();
}

void tryAgainInterReclama::TryAgainTryAgainReclama1() {
    if (MainMenu* m = Menu()) m->LoadNextLevel();
}

void tryAgainInterReclama::ShowReclamaBonusLevelUp() {
    if (!canShowReclamaBonusLevelUp) return;
    canShowReclamaBonusLevelUp = false;
    // Without an ad service no video is available, and an unavailable offer does nothing.
    if (!RewardedAvailable()) return;
    LogInfo("ADS", "rewarded video \"RewardLevelUp\" requested");
}

LS_COMPONENT(tryAgainInterReclama) {
    t.Op("NextLevelShowInterReclama", &tryAgainInterReclama::NextLevelShowInterReclama);
    t.Op("ShowInterTryAgainReclama", &tryAgainInterReclama::ShowInterTryAgainReclama);
    t.Op("TryAgainTryAgainReclama", &tryAgainInterReclama::TryAgainTryAgainReclama);
    t.Op("TryAgainTryAgainReclama1", &tryAgainInterReclama::TryAgainTryAgainReclama1);
    t.Op("ShowReclamaBonusLevelUp", &tryAgainInterReclama::ShowReclamaBonusLevelUp);
}

}  // namespace ls
