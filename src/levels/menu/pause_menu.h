#pragma once
// PauseMenu: the simple pause panel. Pause shows it and freezes time; Resume hides it and lets
// time run; LoadMenu lets time run and loads the main menu at once.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

class PauseMenu : public Component {
  public:
    static inline bool GameIsPaused = false;
    static constexpr const char* kMenuScene = "MainMenu";

    Handle<GameObject> pauseMenuUI;

    void Pause();
    void Resume();
    void LoadMenu();

    void Awake() override { GameIsPaused = false; }
};

}  // namespace ls
