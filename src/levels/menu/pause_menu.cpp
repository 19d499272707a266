/*
 * Pause and Resume switch the panel, the time scale and the shared GameIsPaused flag together, and
 * still do the last two when no panel is set.
 */
#include "levels/menu/pause_menu.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"

namespace ls {

void PauseMenu::Pause() {
    if (GameObject* p = pauseMenuUI.Get()) p->SetActive(true);
    Time::SetTimeScale(0);
    GameIsPaused = true;
}

void PauseMenu::Resume() {
    if (GameObject* p = pauseMenuUI.Get()) p->SetActive(false);
    Time::SetTimeScale(1);
    GameIsPaused = false;
}

void PauseMenu::LoadMenu() {
    // Time and the flag are restored before the scene lookup, so a failed lookup leaves the game
    // running.
    Time::SetTimeScale(1);
    GameIsPaused = false;
    Settings::Get().Save();
    if (!Engine::Get().FindScene(kMenuScene)) {
        LogError("SCENE", std::string("scene '") + kMenuScene + "' is not in the build list");
        return;
    }
    Engine::Get().LoadScene(kMenuScene);
}

LS_COMPONENT(PauseMenu) {
    LS_FIELDS(PauseMenu, pauseMenuUI);
    LS_OPS(PauseMenu, Pause, Resume, LoadMenu);
}

}  // namespace ls
