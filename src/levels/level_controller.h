#pragma once
// LevelController: the end of a level, on the level's "GameManager". It saves progress (coins,
// inventory, weapon durability, stars), opens the next level on the level map and chooses what is
// loaded next: the next level, the main menu, this level again, or the finale of day 50.
//
// Every end path runs once per scene (`onceIsEnd`); loads go through the MainMenu on the same
// object, which itself loads once per scene.
#include "platform/core/component.h"
#include "platform/core/object.h"
#include "shared/level_counters.h"

namespace ls {

class MainMenu;
class MoneyPlayer;
class CoinsSave;
class Inventory;
class Weapon;

class LevelController : public Component, public NextLevelFlag {
  public:
    // nextLevel (1 while the path to the next level runs, read by the interstitial step) comes
    // from NextLevelFlag; reset when a LevelController is created.
    /// The current level controller.
    static inline Handle<LevelController> instance;

    int sceneIndex = 0;      ///< the level number
    bool onceIsEnd = false;  ///< an end-of-level path already ran
    int stars = 0;           ///< copy of CountEnemy.stars taken by StarsGiveMePlease
    // designer-set
    Handle<GameObject> Player;
    Handle<GameObject> raciaEndOfGame;  ///< the finale's radio message (day 50)
    Handle<GameObject> gelikopter;      ///< the finale's helicopter (day 50)
    // found
    Handle<MainMenu> mainMenu;        ///< on this object
    Handle<GameObject> bannerAd;      ///< the object "Banner Ad"
    Handle<MoneyPlayer> moneyPlayer;  ///< on "GameManager"
    Handle<CoinsSave> coinsSave;      ///< on this object
    Handle<Inventory> inventory;      ///< on this object
    Handle<Weapon> weapon;            ///< on Player

    /// The victory panel's next-level control: saves, then day 49 -> main menu, day 50 -> the
    /// finale after 3 s, any other day -> the next level after 1 s.
    void isEndLevel();
    /// After the level-up bonus video: saves, then day 50 -> the finale after 3 s, any other day
    /// -> the next build index at once (so 49 continues to 50 here).
    void isEndReclama();
    /// Sets nextLevel and hands over to the interstitial step (which loads the next level).
    void NextLevel();
    /// Records stars and hands over to the interstitial step (which replays this level).
    void TryAgainProzedura();
    /// Saves like an end of level and loads the main menu.
    void ExitGameProzedura();
    /// Banks the parts (51..55) or fuel (56..60) of the level, saves the coins and loads the main
    /// menu. Items and durability are not saved on this path.
    void LoadMainMenu();
    /// Shows the finale's radio message and helicopter.
    void LoadEndOfGame();
    /// Stores the level's best stars, opens the next level, reports the score.
    void StarsGiveMePlease();
    /// Runs the leaderboard report of "PlayGameManager" when that object exists.
    void SaveScoreOnBoard();

    void Awake() override;
    void Start() override;

  private:
    bool SaveEndOfLevel(bool bannerBeforeStars);
    void SaveProgress();
    void DestroyBanner();
    void RunInterstitialStep();
    Routine After(double seconds, void (LevelController::*step)());
};

}  // namespace ls
