/*
 * Closes a level: it stores progress and stars, removes the banner, then loads or shows what
 * follows. isEndLevel and isEndReclama share SaveEndOfLevel, whose onceIsEnd flag lets only the
 * first of them through. The other exits call the saving steps they need directly. Star results
 * come from the class-wide CountEnemy::stars, so that value must be final before an exit runs.
 * Awake and Start collect the helpers, and a helper that is not found has its step skipped.
 */
#include "levels/level_controller.h"

#include "economy/balance_save.h"
#include "economy/money_player.h"
#include "inventory/inventory.h"
#include "levels/count_enemy.h"
#include "levels/main_menu.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/settings.h"
#include "rewards/banner_with_tips.h"
#include "rewards/try_again_inter_reclama.h"
#include "shared/level_table.h"
#include "shared/saved_keys.h"
#include "weapons/weapon.h"

namespace ls {

void LevelController::Awake() {
    Engine& e = Engine::Get();
    mainMenu = gameObject()->GetComponent<MainMenu>();
    bannerAd = Engine::Get().Find("Banner Ad");
    if (GameObject* gm = Engine::Get().Find("GameManager")) moneyPlayer = gm->GetComponent<MoneyPlayer>();
    sceneIndex = e.activeScene().buildIndex;
    // Only house levels are remembered as the saved level; a survival level leaves the earlier
    // value in place.
    if (levels::IsHouseLevel(sceneIndex)) Settings::Get().SetInt(keys::kLevel, sceneIndex);
    nextLevel = 0;
}

void LevelController::Start() {
    onceIsEnd = false;
    coinsSave = gameObject()->GetComponent<CoinsSave>();
    inventory = gameObject()->GetComponent<Inventory>();
    if (GameObject* p = Player.Get()) weapon = p->GetComponentInChildren<Weapon>(true);
    // The first controller keeps the handle; a later one takes it only if it is empty.
    if (!instance) instance = this;
}

void LevelController::DestroyBanner() {
    if (GameObject* b = bannerAd.Get())
        if (auto* banner = b->GetComponent<bannerWithTips>()) banner->DestroyBannerMain();
}

void LevelController::SaveProgress() {
    // One coin saver runs, not both: MoneyPlayer is the fallback for an object without CoinsSave.
    if (CoinsSave* c = coinsSave.Get())
        c->Save();
    else if (MoneyPlayer* m = moneyPlayer.Get())
        m->SaveCoinsNow();
    if (Inventory* i = inventory.Get()) i->SaveItems();
    if (Weapon* w = weapon.Get()) {
        w->SaveInvegrity();
        // Done after the durability is saved, so the attack button no longer drives this weapon
        // once the level is over.
        w->RemoveButtonAttackListener();
    }
}

// Returns false when an end was already handled, and the caller must then stop, or a second press
// would start another load. The parameter only moves the banner's removal before or after the
// stars are stored.
bool LevelController::SaveEndOfLevel(bool bannerBeforeStars) {
    if (onceIsEnd) return false;
    onceIsEnd = true;
    SaveProgress();
    if (bannerBeforeStars) DestroyBanner();
    StarsGiveMePlease();
    if (!bannerBeforeStars) DestroyBanner();
    return true;
}

Routine LevelController::After(double seconds, void (LevelController::*step)()) {
    co_await Seconds(seconds);
    (this->*step)();
}

void LevelController::isEndLevel() {
    if (!SaveEndOfLevel(true)) return;
    if (sceneIndex == levels::FinalDay() - 1)
        ExitGameProzedura();
    else if (sceneIndex == levels::FinalDay())
        StartRoutine(After(3, &LevelController::LoadEndOfGame));
    else
        StartRoutine(After(1, &LevelController::NextLevel));
}

void LevelController::isEndReclama() {
    if (!SaveEndOfLevel(false)) return;
    if (sceneIndex == levels::FinalDay())
        StartRoutine(After(3, &LevelController::LoadEndOfGame));
    else if (MainMenu* m = mainMenu.Get())
        m->LoadNextLevel();
}

void LevelController::RunInterstitialStep() {
    if (GameObject* ad = Engine::Get().Find("Interstitial Ad"))
        if (auto* step = ad->GetComponent<tryAgainInterReclama>()) step->NextLevelShowInterReclama();
}

void LevelController::NextLevel() {
    // Must be set before the step runs, because the step reads it to tell moving on from a replay.
    nextLevel = 1;
    RunInterstitialStep();
}

// Leaves nextLevel at its reset value of 0, which marks a replay. Coins, items and durability are
// not saved here.
void LevelController::TryAgainProzedura() {
    StarsGiveMePlease();
    RunInterstitialStep();
}

void LevelController::ExitGameProzedura() {
    SaveProgress();
    DestroyBanner();
    StarsGiveMePlease();
    if (MainMenu* m = mainMenu.Get()) m->LoadMainMenu();
}

void LevelController::LoadMainMenu() {
    // Parts or fuel are banked before the coins are saved and while this scene's MoneyPlayer still
    // exists.
    if (MoneyPlayer* m = moneyPlayer.Get()) {
        if (levels::IsSewerLevel(sceneIndex))
            m->DetailsCheck();
        else if (levels::IsForestLevel(sceneIndex))
            m->BenzinCheck();
    }
    if (CoinsSave* c = coinsSave.Get())
        c->Save();
    else if (MoneyPlayer* m = moneyPlayer.Get())
        m->SaveCoinsNow();
    DestroyBanner();
    if (MainMenu* m = mainMenu.Get()) m->LoadMainMenu();
}

void LevelController::LoadEndOfGame() {
    if (GameObject* r = raciaEndOfGame.Get()) r->SetActive(true);
    if (GameObject* g = gelikopter.Get()) g->SetActive(true);
}

void LevelController::StarsGiveMePlease() {
    stars = CountEnemy::stars;
    Settings& s = Settings::Get();
    // The next level's key opens it on the level map.
    std::string next = keys::LevelFood(sceneIndex + 1);
    // Written only when missing, so replaying day 6 does not wipe the stars already won on day 7.
    if (!s.HasKey(next)) s.SetInt(next, 0);
    // Best stars only: a poorer replay keeps the old value.
    std::string here = keys::LevelFood(sceneIndex);
    // With 2 stars stored, a replay with 1 keeps 2 and a replay with 3 writes 3. A first result is
    // written even when it is 0, so the key exists from then on.
    if (!s.HasKey(here) || s.GetInt(here) < stars) s.SetInt(here, stars);
    s.Save();
    SaveScoreOnBoard();
}

void LevelController::SaveScoreOnBoard() {
    GameObject* pg = Engine::Get().Find("PlayGameManager");
    if (!pg) return;
    // Component and operation are both looked up by name, so this file needs no header of that
    // class. If either is absent, the report is skipped.
    Component* c = pg->GetComponentByName("PlayGameManager");
    if (c && c->typeInfo() && c->typeInfo()->FindOp("CountToBoard"))
        CallOperation(*c, "CountToBoard", nullptr);
}

LS_COMPONENT(LevelController) {
    LS_FIELDS(LevelController, Player, raciaEndOfGame, gelikopter);
    LS_OPS(LevelController, isEndLevel, isEndReclama, NextLevel, TryAgainProzedura, ExitGameProzedura,
           LoadMainMenu, LoadEndOfGame, StarsGiveMePlease, SaveScoreOnBoard);
}

}  // namespace ls
