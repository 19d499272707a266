#pragma once
// AllGameManager: the pre-level shop screen and the in-level pause controls.
//
// Days 1..50 open on the shop screen (player hidden, inventory and shop shown) until the ready
// control (ImReadyToPlay). Escape or Return toggles the pause while the player lives; because
// `playGame` starts true, the first press resumes (no visible change) and the second pauses.
// Once the player is dead, Pause, Resume, BuyPause and BuyResume do nothing: the on-screen pause
// button cannot bring the joystick and fire button back over the game-over panel.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "shared/level_counters.h"

namespace ls {

class Weapon;
class bannerWithTips;

/// shopCanRemoveButton (ShopPhaseFlag) is cleared by RemoveButtonCan when the fight begins; the
/// inventory slots read it.
class AllGameManager : public Component, public ShopPhaseFlag {
  public:
    bool playGame = true;
    int level = 0;  ///< the level number
    // designer-set
    Handle<GameObject> player, forInventory, inventory, shop;
    Handle<GameObject> playerS;  ///< the player, whose Weapon is taken when created
    Handle<GameObject> pauseMenuUI, fireButton, roundForWeapon, joyStick;
    // found
    Handle<Weapon> weapon;          ///< of playerS
    Handle<bannerWithTips> banner;  ///< of "Banner Ad"

    /// Hides the fight controls, shows the pause menu, freezes time.
    void Pause();
    /// Shows the fight controls, hides the pause menu, runs time.
    void Resume();
    /// As Pause without the pause menu (the shop open in a level).
    void BuyPause();
    /// As Resume without the pause menu.
    void BuyResume();
    /// Freezes time and drops a waiting attack press.
    void OnPause();
    /// Runs time and ends the melee swing flag.
    void OffPause();
    /// Destroys the banner and loads the main menu at once (no coin save).
    void LoadMenu();
    /// The ready control: shows the player and its controls, hides the inventory and shop.
    void ImReadyToPlay();
    /// Clears shopCanRemoveButton (the fight begins).
    void RemoveButtonCan();

    void Awake() override;
    void Start() override;
    void Update() override;

  private:
    void ShowFightControls(bool shown);
};

}  // namespace ls
