#include "levels/main_menu.h"

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/settings.h"
#include "platform/input/input.h"
#include "platform/ui/widgets.h"
#include "rewards/banner_with_tips.h"
#include "shared/level_facts.h"
#include "shared/saved_keys.h"

namespace ls {

namespace {
bool AnyPressThisFrame() {
    Input& in = Input::Get();
    for (const Touch& t : in.Touches())
        if (t.phase == TouchPhase::Began) return true;
    for (int b = 0; b < 3; ++b)
        if (in.GetMouseButtonDown(b)) return true;
    for (const std::string& k : Input::KeyNames())
        if (in.GetKeyDown(k)) return true;
    return false;
}
}  // namespace

void MainMenu::Awake() {
    loadingOneTryOnly = true;
    loadLevel = Engine::Get().activeScene().buildIndex;
    if (levels::IsHouseLevel(loadLevel) || levels::IsSecondSeries(loadLevel))
        if (GameObject* b = Engine::Get().Find("Banner Ad")) banner = b->GetComponent<bannerWithTips>();
    if (loadLevel == 1) Settings::Get().SetInt(keys::kLevel, 1);
}

bool MainMenu::TakeLoad() {
    if (!loadingOneTryOnly) return false;
    loadingOneTryOnly = false;
    return true;
}

void MainMenu::ContinueGame() {
    if (TakeLoad() && !Load(loadLevel)) loadingOneTryOnly = true;
}

void MainMenu::ContinueGameAfterReclama() {
    ContinueGame();
}

void MainMenu::Cont() {
    Load(loadLevel);
}

void MainMenu::LoadNextLevel() {
    if (!TakeLoad()) return;
    if (Load(loadLevel + 1))
        loadLevel += 1;
    else
        loadingOneTryOnly = true;
}

void MainMenu::LoadMainMenu() {
    if (!TakeLoad()) return;
    if (bannerWithTips* b = banner.Get()) b->DestroyBannerMain();
    if (!Load(kMenuScene)) loadingOneTryOnly = true;
}

void MainMenu::LoadThisLevel(int loadLevelThis) {
    if (!TakeLoad()) return;
    if (loadLevel == 0)
        if (GameObject* m = levellingMenu.Get()) m->SetActive(false);
    if (Load(loadLevelThis))
        loadLevel = loadLevelThis;
    else
        loadingOneTryOnly = true;
}

bool MainMenu::Load(int buildIndex) {
    // A scene missing from the build list is reported, and a guarded caller gives its load back.
    if (!Engine::Get().FindScene(buildIndex)) {
        LogError("SCENE", "scene build index " + std::to_string(buildIndex) + " is not in the build list");
        return false;
    }
    Load(Engine::Get().LoadSceneAsync(buildIndex));
    return true;
}

bool MainMenu::Load(const std::string& sceneName) {
    if (!Engine::Get().FindScene(sceneName)) {
        LogError("SCENE", "scene '" + sceneName + "' is not in the build list");
        return false;
    }
    Load(Engine::Get().LoadSceneAsync(sceneName));
    return true;
}

void MainMenu::Load(std::shared_ptr<AsyncLoad> load) {
    if (GameObject* s = loadingScreen.Get()) s->SetActive(true);
    load->allowSceneActivation = !pressAnyKey;
    // An inactive menu object cannot run the gate: let the scene through then.
    if (!StartRoutine(LoadAsync(load))) load->allowSceneActivation = true;
}

Routine MainMenu::LoadAsync(std::shared_ptr<AsyncLoad> load) {
    while (!load->isDone) {
        if (Slider* b = bar.Get()) b->SetValue(load->progress, false);
        if (load->progress >= 0.9f && !load->allowSceneActivation) {
            GameObject* prompt = pressAnyKey.Get();
            if (!prompt) {
                load->allowSceneActivation = true;
            } else {
                prompt->SetActive(true);
                if (AnyPressThisFrame()) load->allowSceneActivation = true;
            }
        }
        co_await NextFrame();
    }
}

LS_COMPONENT(MainMenu) {
    LS_FIELDS(MainMenu, loadingScreen, bar, pressAnyKey, levellingMenu);
    LS_OPS(MainMenu, ContinueGame, ContinueGameAfterReclama, Cont, LoadNextLevel, LoadMainMenu,
           LoadThisLevel);
}

}  // namespace ls
