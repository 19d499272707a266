/*
 * Sets the look of one day button from its saved stars and passes a press on to MainMenu. Awake
 * also adds to a static count of three-star days, which relies on MainMenu's Awake having zeroed
 * it first.
 */
#include "levels/menu/load_level.h"

#include "levels/main_menu.h"
#include "levels/menu/saved_progress.h"
#include "levels/menu/secret_level_choise.h"
#include "levels/menu/set_shown.h"
#include "platform/core/registry.h"
#include "platform/core/settings.h"
#include "presentation/audio_manager.h"
#include "shared/saved_keys.h"

namespace ls {

void LoadLevel::Awake() {
    lvlFood = 100;
    // Day 1 can be open without saved stars. The next line comes after this one so that stars,
    // where they exist, replace the 0.
    if (Settings::Get().HasKey(keys::kFirstLevelPlayed) && LoadLevelAT == 1) lvlFood = 0;
    if (int stars = menu::SavedStars(LoadLevelAT); stars >= 0) lvlFood = stars;
    // The starting 100 is still here when neither key was found.
    if (lvlFood > 3) return;  // locked: as the scene has it
    SetShown(zamokN, false);
    SetShown(butonN, true);
    if (lvlFood == 0) {
        SetShown(Done, false);
        SetShown(Open, true);
        return;
    }
    SetShown(Full1, true);
    // The stars add up: 2 lights Full1 and Full2, 3 lights all three.
    if (lvlFood >= 2) SetShown(Full2, true);
    if (lvlFood == 3) {
        SetShown(Full3, true);
        SecretLevelChoise::secretLevelOpen += 1;
    }
}

void LoadLevel::LoadThisLevelFromMainMenu() {
    AudioManager::PlayNamed("buttonClick");
    if (MainMenu* m = mainMenu.Get()) m->LoadThisLevel(LoadLevelAT);
}

LS_COMPONENT(LoadLevel) {
    LS_FIELDS(LoadLevel, LoadLevelAT, mainMenu, zamokN, butonN, Open, Done, Full1, Full2, Full3);
    LS_OPS(LoadLevel, LoadThisLevelFromMainMenu);
}

}  // namespace ls
