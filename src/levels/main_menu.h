#pragma once
// MainMenu: the component that loads scenes. In a level it sits on "GameManager" and takes the
// level run to the next level, back to the menu or to a replay; in the menu its buttons load
// levels. Each MainMenu performs at most one guarded load, so double taps, end-of-level controls
// and ad callbacks start one load only.
//
// A load shows `loadingScreen`, fills `bar` with the progress and, once the scene is ready,
// waits on `pressAnyKey` for any key or touch before the new scene takes over. Without a
// `pressAnyKey` prompt there is nobody to tap, so the scene takes over as soon as it is ready.
//
// First cut: the loads the level run uses. New game, continue, the sewer and forest entrances
// with their cooldowns, rating, wiping and quitting are added here by the main-menu work.
#include <memory>
#include <string>

#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

class AsyncLoad;
class Slider;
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
    Handle<GameObject> levellingMenu;  ///< the level map (menu only)

    bool loadingOneTryOnly = true;  ///< this MainMenu has not loaded yet
    Handle<bannerWithTips> banner;  ///< of "Banner Ad" on days 1..50 (and 62..111)

    /// Once per scene: loads loadLevel (the current level inside a level).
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

    void Awake() override;

  private:
    bool TakeLoad();
    bool Load(int buildIndex);
    bool Load(const std::string& sceneName);
    void Load(std::shared_ptr<AsyncLoad> load);
    Routine LoadAsync(std::shared_ptr<AsyncLoad> load);
};

}  // namespace ls
