/*
 * Switches a level between its shop screen, the fight and its pauses by showing or hiding scene
 * objects and setting the global time scale. Awake looks up the weapon and banner, and Start then
 * lays out the screen and starts time. After that, Update turns key presses into Pause or Resume,
 * with playGame choosing between them. Empty handles are skipped, so a scene may leave objects
 * unset.
 */
#include "levels/all_game_manager.h"

#include "levels/main_menu.h"
#include "levels/menu/set_shown.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "player/player_health.h"
#include "rewards/banner_with_tips.h"
#include "shared/level_table.h"
#include "weapons/weapon.h"

namespace ls {

void AllGameManager::Awake() {
    level = Engine::Get().activeScene().buildIndex;
    if (GameObject* p = playerS.Get()) weapon = p->GetComponentInChildren<Weapon>(true);
    if (GameObject* b = Engine::Get().Find("Banner Ad")) banner = b->GetComponent<bannerWithTips>();
}

void AllGameManager::Start() {
    // Other levels skip the shop layout and keep the objects as the scene has them.
    if (levels::IsHouseLevel(level)) {
        SetShown(player, false);
        SetShown(forInventory, false);
        SetShown(inventory, true);
        SetShown(shop, true);
    }
    // The time scale is global, so it is set here for every level and not left to what ran before.
    Time::SetTimeScale(1);
    playGame = true;
}

void AllGameManager::Update() {
    Input& in = Input::Get();
    if ((in.GetKeyDown("Escape") || in.GetKeyDown("Return")) && !PlayerHealth::deadOr) {
        // The flag names the next action: true leads to Resume, false to Pause. Pause therefore
        // sets it to true and Resume to false.
        if (playGame)
            Resume();
        else
            Pause();
    }
}

// Does not test for death itself; the callers return on deadOr first, which keeps the controls off
// the game-over panel.
void AllGameManager::ShowFightControls(bool shown) {
    SetShown(joyStick, shown);
    SetShown(fireButton, shown);
    SetShown(roundForWeapon, shown);
}

void AllGameManager::Pause() {
    if (PlayerHealth::deadOr) return;  // the game-over panel keeps the screen
    ShowFightControls(false);
    SetShown(pauseMenuUI, true);
    Time::SetTimeScale(0);
    playGame = true;
}

void AllGameManager::Resume() {
    if (PlayerHealth::deadOr) return;  // the game-over panel keeps the screen
    ShowFightControls(true);
    SetShown(pauseMenuUI, false);
    Time::SetTimeScale(1);
    playGame = false;
}

void AllGameManager::BuyPause() {
    if (PlayerHealth::deadOr) return;  // the game-over panel keeps the screen
    ShowFightControls(false);
    Time::SetTimeScale(0);
    playGame = true;
}

void AllGameManager::BuyResume() {
    if (PlayerHealth::deadOr) return;  // the game-over panel keeps the screen
    ShowFightControls(true);
    Time::SetTimeScale(1);
    playGame = false;
}

void AllGameManager::OnPause() {
    Time::SetTimeScale(0);
    playGame = false;
    if (Weapon* w = weapon.Get()) w->FalseAttack();
}

void AllGameManager::OffPause() {
    Time::SetTimeScale(1);
    playGame = true;
    if (Weapon* w = weapon.Get()) w->attackYet = false;
}

void AllGameManager::LoadMenu() {
    if (bannerWithTips* b = banner.Get()) b->DestroyBannerMain();
    // The menu can be chosen while a pause holds the scale at 0, so time is set running before the
    // scene changes.
    Time::SetTimeScale(1);
    Engine::Get().LoadScene(MainMenu::kMenuScene);
}

void AllGameManager::ImReadyToPlay() {
    SetShown(player, true);
    SetShown(forInventory, true);
    SetShown(inventory, false);
    SetShown(shop, false);
}

void AllGameManager::RemoveButtonCan() {
    shopCanRemoveButton = false;
}

LS_COMPONENT(AllGameManager) {
    LS_FIELDS(AllGameManager, player, forInventory, inventory, shop, playerS, pauseMenuUI, fireButton,
              roundForWeapon, joyStick);
    LS_OPS(AllGameManager, Pause, Resume, BuyPause, BuyResume, OnPause, OffPause, LoadMenu, ImReadyToPlay,
           RemoveButtonCan);
}

}  // namespace ls
