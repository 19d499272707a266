#pragma once
// MainMenu: the component that loads scenes. In the main menu its buttons start a new game,
// continue, open a day of the level map, enter the sewer and the dark forest, rate the game, wipe
// the saved settings and quit; in a level it sits on "GameManager" and takes the level run to the
// next level, back to the menu or to a replay. Each MainMenu performs at most one guarded load, so
// double taps, end-of-level controls and ad callbacks start one load only.
//
// A load shows `loadingScreen`, fills `bar` with the progress and, once the scene is ready,
// waits on `pressAnyKey` for any key or touch before the new scene takes over. Without a
// `pressAnyKey` prompt there is nobody to tap, so the scene takes over as soon as it is ready.
//
// The sewer and forest entrances wait out a cooldown after a survival level: while the key
// "Sewerage" ("Forest") exists the entrance is closed and its clock runs. The seconds left are
// saved every frame under "SewerageTime" ("ForestTime") and the end is recomputed from them when a
// scene with a MainMenu loads, so the clock counts only while the game runs. It runs on the game's
// unscaled clock: a pause does not stop it, quitting does.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

class AsyncLoad;
class Slider;
class Text;
class bannerWithTips;

class MainMenu : public Component {
  public:
    /// The level about to be loaded; set to the scene's build index when a MainMenu is created.
    static inline int loadLevel = 0;
    static constexpr const char* kMenuScene = "MainMenuVuraderu";

    // designer-set (each may be empty)
    Handle<GameObject> loadingScreen;
    Handle<Slider> bar;
    Handle<GameObject> pressAnyKey;
    Handle<GameObject> menuGameNew;    ///< the continue-or-new-game panel
    Handle<GameObject> levellingMenu;  ///< the level map (menu only)
    Handle<GameObject> sewerageButtonObject, sewerageButtonObjectMaket, timerForSewerage;
    Handle<Text> countTimeTextSewerage;
    Handle<GameObject> forestButtonObject, forestButtonObjectMaket, timerForForest;
    Handle<Text> countTimeTextForest;
    Handle<GameObject> basementLoadScreen, caveLoadScreen;
    float cooldownTime = 300;  ///< seconds an entrance waits when no time left is saved

    bool loadingOneTryOnly = true;                          ///< this MainMenu has not loaded yet
    Handle<bannerWithTips> banner;                          ///< of "Banner Ad" on days 1..50 (and 62..111)
    float timerSewerage = 0, timerForest = 0;               ///< seconds of cooldown when the clock started
    double timerEndSewerage = 0, timerEndForest = 0;        ///< end of the cooldown, unscaled seconds
    bool sewerageCanCount = false, forestCanCount = false;  ///< a cooldown is running
    bool skipSewerage = false, skipForest = false;          ///< end it on the next frame
    std::string basementLevelName, caveLevelName;

    /// Saved "Level" above 1: shows the continue-or-new panel; else a new game.
    void PlayGame();
    /// Wipes the run (level, coins, inventory, durability, radio, cooldowns; stars, crystals and
    /// outfits stay) and loads day 1.
    void PlayNewGame();
    /// Once per scene: loads loadLevel (the saved level in the menu, the current level inside a level).
    void ContinueGame();
    /// The same; the ads step replays the current level with it.
    void ContinueGameAfterReclama();
    /// Loads loadLevel without the once-per-scene guard.
    void Cont();
    /// Once per scene: loads build index loadLevel + 1.
    void LoadNextLevel();
    /// Once per scene: destroys the banner and loads the main menu.
    void LoadMainMenu();
    /// Once per scene: loads the given build index (hides the level map in the menu).
    void LoadThisLevel(int loadLevelThis);
    /// The sewer entrance: the sewer level of the player's band of ten days.
    void BasementLevel();
    /// The dark-forest entrance, likewise.
    void CaveLevel();
    /// Ends that cooldown on the next frame (after a rewarded video).
    void SewerageSkipTime();
    void ForestSkipTime();
    /// Opens the game's store page and remembers that the player rated.
    void RateUs();
    /// Deletes every saved setting.
    void DeletePrefs();
    /// Closes the program.
    void QuitGame();
    /// Press feedback: the object grows to 1.25.
    void ButtonSound();

    /// Seconds left of a running cooldown (0 when none runs).
    double SewerageLeft() const;
    double ForestLeft() const;
    /// A clock as the entrances show it: minutes and seconds, two digits each ("04:59").
    static std::string Clock(double seconds);

    void Awake() override;
    void Update() override;

  private:
    struct Entrance;
    Entrance SewerEntrance();
    Entrance ForestEntrance();
    void StartCooldown(const Entrance& e);
    void TickCooldown(const Entrance& e);
    void EnterSurvival(bool sewer);

    bool TakeLoad();
    bool Load(int buildIndex);
    bool Load(const std::string& sceneName);
    void Load(std::shared_ptr<AsyncLoad> load);
    Routine LoadAsync(std::shared_ptr<AsyncLoad> load);
    int lastSavedSecond_ = -1;
};

}  // namespace ls
