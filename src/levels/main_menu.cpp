/*
 * Starts scene loads and runs the cooldown clocks of the two survival entrances. A button handler
 * settles on a scene, the guarded ones claim the single load through TakeLoad, and the Load
 * overloads end in one that saves the settings, shows the loading screen and starts the routine
 * that holds the new scene back for a press. Beside this, Awake restores the cooldowns from the
 * saved settings and Update counts them down and writes them back. loadLevel is static, so its
 * value is shared by all MainMenu objects and outlives each of them until the next Awake sets it
 * again.
 */
#include "levels/main_menu.h"

#include <cmath>

#include "levels/menu/saved_progress.h"
#include "levels/menu/secret_level_choise.h"
#include "levels/menu/set_shown.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/settings.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/services/application.h"
#include "platform/services/store_page.h"
#include "platform/ui/widgets.h"
#include "rewards/banner_with_tips.h"
#include "shared/level_facts.h"
#include "shared/saved_keys.h"

namespace ls {

namespace {
// True only on the frame in which a touch begins or a button or key goes down, so a finger held
// since before the prompt appeared does not count as an answer to it.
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

// One entrance's fields and keys, so the sewer and the forest share one cooldown clock.
struct MainMenu::Entrance {
    // The existence of `key` marks the entrance as closed; `timeKey` holds the whole seconds left.
    const char* key;
    const char* timeKey;
    // Pointers to members: an Entrance names fields without being tied to an object, and
    // StartCooldown and TickCooldown apply them with this->*.
    Handle<GameObject> MainMenu::*button;
    Handle<GameObject> MainMenu::*maket;
    Handle<GameObject> MainMenu::*timer;
    Handle<Text> MainMenu::*text;
    float MainMenu::*seconds;
    double MainMenu::*end;
    bool MainMenu::*counting;
    bool MainMenu::*skip;
};

MainMenu::Entrance MainMenu::SewerEntrance() {
    return {keys::kSewerage,
            keys::kSewerageTime,
            &MainMenu::sewerageButtonObject,
            &MainMenu::sewerageButtonObjectMaket,
            &MainMenu::timerForSewerage,
            &MainMenu::countTimeTextSewerage,
            &MainMenu::timerSewerage,
            &MainMenu::timerEndSewerage,
            &MainMenu::sewerageCanCount,
            &MainMenu::skipSewerage};
}

MainMenu::Entrance MainMenu::ForestEntrance() {
    return {keys::kForest,
            keys::kForestTime,
            &MainMenu::forestButtonObject,
            &MainMenu::forestButtonObjectMaket,
            &MainMenu::timerForForest,
            &MainMenu::countTimeTextForest,
            &MainMenu::timerForest,
            &MainMenu::timerEndForest,
            &MainMenu::forestCanCount,
            &MainMenu::skipForest};
}

void MainMenu::Awake() {
    loadingOneTryOnly = true;
    loadLevel = Engine::Get().activeScene().buildIndex;
    if (levels::IsHouseLevel(loadLevel) || levels::IsSecondSeries(loadLevel))
        if (GameObject* b = Engine::Get().Find("Banner Ad")) banner = b->GetComponent<bannerWithTips>();
    skipSewerage = skipForest = false;
    if (loadLevel == 1) Settings::Get().SetInt(keys::kLevel, 1);
    // The day buttons count their three-star days as they are created, after this object's.
    if (loadLevel == 0) SecretLevelChoise::secretLevelOpen = 0;
    if (loadLevel == 0 && menu::SavedLevel() <= 1) {
        // No progress yet: the entrances show their locked look.
        SetShown(sewerageButtonObject, false);
        SetShown(sewerageButtonObjectMaket, true);
        SetShown(forestButtonObject, false);
        SetShown(forestButtonObjectMaket, true);
    }
    StartCooldown(SewerEntrance());
    StartCooldown(ForestEntrance());
    Application::KeepScreenAwake(true);
}

// Turns the saved seconds left into an end time on the unscaled clock: 120 s saved and a clock at
// 10 give an end of 130. Without the entrance's key nothing changes and the clock stays off.
void MainMenu::StartCooldown(const Entrance& e) {
    if (!Settings::Get().HasKey(e.key)) return;
    // Only the menu scene swaps the button for the timer; in a level the clock runs without
    // touching either.
    if (loadLevel == 0) {
        SetShown(this->*e.button, false);
        SetShown(this->*e.timer, true);
    }
    this->*e.seconds = menu::SavedCooldown(e.timeKey, cooldownTime);
    this->*e.end = Time::unscaledTime() + this->*e.seconds;
    this->*e.counting = true;
}

// Ends the cooldown when the time is up or a skip was asked for, and otherwise saves what is left.
// Deleting the key is what opens the entrance for good, since StartCooldown looks at nothing else.
void MainMenu::TickCooldown(const Entrance& e) {
    if (!(this->*e.counting)) return;
    double left = (this->*e.end) - Time::unscaledTime();
    if (Text* t = (this->*e.text).Get()) t->SetText(Clock(left));
    Settings& s = Settings::Get();
    if (left <= 0 || this->*e.skip) {
        // Cleared here so that one request ends one cooldown and not the next as well.
        this->*e.skip = false;
        this->*e.counting = false;
        if (loadLevel == 0) {
            SetShown(this->*e.timer, false);
            SetShown(this->*e.button, true);
        }
        s.DeleteKey(e.key);
        s.DeleteKey(e.timeKey);
        s.Save();
        return;
    }
    // Rounded up, so 41.2 s left is saved as 42, and a clock that still runs never saves 0.
    s.SetInt(e.timeKey, static_cast<int>(std::ceil(left)));
}

void MainMenu::Update() {
    TickCooldown(SewerEntrance());
    TickCooldown(ForestEntrance());
    // The seconds left are written every frame; the file follows once a second, so quitting or a
    // crash loses at most that second of the clock.
    if (sewerageCanCount || forestCanCount) {
        // The whole second changes once a second, so the first frame of each new second saves.
        // lastSavedSecond_ starts at -1, which makes the first counting frame save too.
        int second = static_cast<int>(Time::unscaledTime());
        if (second != lastSavedSecond_) {
            lastSavedSecond_ = second;
            Settings::Get().Save();
        }
    }
}

// The end may already have passed when this is asked before the next Update has closed the
// cooldown, hence the floor at 0.
double MainMenu::SewerageLeft() const {
    return sewerageCanCount ? std::max(0.0, timerEndSewerage - Time::unscaledTime()) : 0;
}

double MainMenu::ForestLeft() const {
    return forestCanCount ? std::max(0.0, timerEndForest - Time::unscaledTime()) : 0;
}

std::string MainMenu::Clock(double seconds) {
    // Whole seconds rounded up: a fresh 300 s cooldown reads 05:00 for its first second.
    int s = seconds > 0 ? static_cast<int>(std::ceil(seconds)) : 0;
    // Minutes are taken modulo 100 to keep two digits, so the text is five characters and fits the
    // buffer; 6000 s would read 00:00.
    char buf[16];
    std::snprintf(buf, sizeof buf, "%02d:%02d", (s / 60) % 100, s % 60);
    return buf;
}

void MainMenu::PlayGame() {
    // The saved level stays in loadLevel while the panel is up, so ContinueGame then loads that
    // day.
    loadLevel = menu::SavedLevel();
    // Replaying day 1 from the map saves day 1 as the day reached; once day 1 has been won (day 2
    // is open) there is a run to lose, so the player is asked before a new game wipes it.
    const bool runToLose = loadLevel == 1 && menu::SavedStars(2) >= 0;
    if (loadLevel > 1 || runToLose)
        SetShown(menuGameNew, true);
    else
        PlayNewGame();
}

void MainMenu::PlayNewGame() {
    if (loadLevel > 0)
        if (bannerWithTips* b = banner.Get()) b->DestroyBannerMain();
    Settings& s = Settings::Get();
    for (const std::string& k : keys::NewGameDeletes()) s.DeleteKey(k);  // stars, crystals, outfits stay
    s.Save();
    // The clocks must stop along with the wipe: one still counting would write its seconds left
    // back into the settings on the next Update.
    sewerageCanCount = forestCanCount = false;
    loadLevel = 1;
    if (TakeLoad() && !Load(loadLevel)) loadingOneTryOnly = true;
}

// Gives the load to the first caller and refuses the later ones. A caller whose Load returns false
// sets the flag back to true, so the player can try again.
bool MainMenu::TakeLoad() {
    if (!loadingOneTryOnly) return false;
    loadingOneTryOnly = false;
    return true;
}

void MainMenu::ContinueGame() {
    // In the menu before PlayGame has read the save, continue means the saved day, not the menu.
    if (loadLevel == 0) {
        loadLevel = menu::SavedLevel();
        // A saved level of 0 leaves no day to continue. PlayNewGame calls TakeLoad itself, so the
        // guard must not be taken before this point.
        if (loadLevel == 0) return PlayNewGame();
    }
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
    // loadLevel moves on only once the load has started; after a failure it still names the
    // current level, and a second try aims at the same next one.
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

// Picks the survival level from the saved day, not from the scene that is running, and does
// nothing when that day lies outside the house levels.
void MainMenu::EnterSurvival(bool sewer) {
    loadLevel = menu::SavedLevel();
    const levels::World world = sewer ? levels::World::Sewer : levels::World::Forest;
    const levels::World house = levels::World::House;
    if (loadLevel < levels::FirstLevel(house) || loadLevel > levels::LastLevel(house)) return;
    // One survival level per band of ten days: days 1-10 the first, 41-50 the fifth.
    const int band = (loadLevel - levels::FirstLevel(house)) / 10;
    // With the house starting at level 1, day 10 gives 9 / 10 = band 0 and day 41 gives 40 / 10 =
    // band 4. The cap keeps a high band on the world's last level.
    const int level = std::min(levels::FirstLevel(world) + band, levels::LastLevel(world));
    // Looked up before anything is shown, so a missing scene leaves the menu without a load screen
    // over it.
    const SceneInfo* scene = Engine::Get().FindScene(level);
    if (!scene) {
        LogError("SCENE", "scene build index " + std::to_string(level) + " is not in the build list");
        return;
    }
    (sewer ? basementLevelName : caveLevelName) = scene->name;
    SetShown(sewer ? basementLoadScreen : caveLoadScreen, true);
    Load(scene->name);
}

void MainMenu::BasementLevel() {
    EnterSurvival(true);
}

void MainMenu::CaveLevel() {
    EnterSurvival(false);
}

// Only leaves a request; TickCooldown acts on it in the next Update, so the timer, button and keys
// are changed in one place.
void MainMenu::SewerageSkipTime() {
    skipSewerage = true;
}

void MainMenu::ForestSkipTime() {
    skipForest = true;
}

void MainMenu::RateUs() {
    StorePage::Open();
    Settings::Get().SetString(keys::kRateUs, "Yes");
    Settings::Get().Save();
}

void MainMenu::DeletePrefs() {
    Settings::Get().DeleteAll();
    Settings::Get().Save();
    // As in PlayNewGame, a clock left running would put its time key back after the wipe.
    sewerageCanCount = forestCanCount = false;
}

void MainMenu::QuitGame() {
    // Writes out the seconds left that changed since the last once-a-second save.
    Settings::Get().Save();
    Application::Quit();
}

void MainMenu::ButtonSound() {
    // A fixed scale rather than a factor, so repeated presses do not make the object grow further.
    gameObject()->localScale = {1.25f, 1.25f};
}

// The result tells whether a load was started. On false nothing has been saved, shown or begun,
// which is why callers may hand the guard back.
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

// Both other overloads end here, after they have checked that the scene exists.
void MainMenu::Load(std::shared_ptr<AsyncLoad> load) {
    Settings::Get().Save();  // what is saved stays saved whatever happens during the load
    if (GameObject* s = loadingScreen.Get()) s->SetActive(true);
    // With a prompt set, the scene is held back before the routine begins, so it cannot take over
    // before the prompt has been seen.
    load->allowSceneActivation = !pressAnyKey;
    // An inactive menu object cannot run the gate: let the scene through then.
    if (!StartRoutine(LoadAsync(load))) load->allowSceneActivation = true;
}

// Runs once a frame until the load is done, moving the bar and, while activation is held, waiting
// for the press.
Routine MainMenu::LoadAsync(std::shared_ptr<AsyncLoad> load) {
    while (!load->isDone) {
        if (Slider* b = bar.Get()) b->SetValue(load->progress, false);
        // A progress of 0.9 counts as ready while activation is held back; from then on each frame
        // looks for a press.
        if (load->progress >= 0.9f && !load->allowSceneActivation) {
            // Fetched anew each frame: if the prompt object goes away during the load, the scene
            // is let through instead of waiting for a press nobody is asked for.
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
    LS_FIELDS(MainMenu, loadingScreen, bar, pressAnyKey, menuGameNew, levellingMenu, sewerageButtonObject,
              sewerageButtonObjectMaket, timerForSewerage, countTimeTextSewerage, forestButtonObject,
              forestButtonObjectMaket, timerForForest, countTimeTextForest, basementLoadScreen,
              caveLoadScreen, cooldownTime);
    LS_OPS(MainMenu, PlayGame, PlayNewGame, ContinueGame, ContinueGameAfterReclama, Cont, LoadNextLevel,
           LoadMainMenu, LoadThisLevel, BasementLevel, CaveLevel, SewerageSkipTime, ForestSkipTime, RateUs,
           DeletePrefs, QuitGame, ButtonSound);
}

}  // namespace ls
