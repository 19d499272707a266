/*
 * Decides at scene start whether the final day's button replaces its lock, and loads that day when
 * pressed. The stars key also marks the day as open, so once it is written the first branch of
 * Start answers and the conditions are not checked again.
 */
#include "levels/menu/secret_level_choise.h"

#include "levels/main_menu.h"
#include "levels/menu/saved_progress.h"
#include "levels/menu/set_shown.h"
#include "platform/core/registry.h"
#include "platform/core/settings.h"
#include "presentation/audio_manager.h"
#include "shared/level_table.h"
#include "shared/saved_keys.h"

namespace ls {

void SecretLevelChoise::Start() {
    Settings& s = Settings::Get();
    if (int stars = menu::SavedStars(LoadLevelAT); stars >= 0) {
        SetShown(secretZamok, false);
        SetShown(secretButton, true);
        if (stars >= 1) SetShown(Full1, true);
        if (stars >= 2) SetShown(Full2, true);
        if (stars == 3) SetShown(Full3, true);
        return;
    }
    // For day 50 this asks for 49 counted days.
    const int days = LoadLevelAT - 1;  // every earlier day three-starred
    if (secretLevelOpen >= days && s.GetInt(keys::kDetails) >= kPartsNeeded &&
        s.GetInt(keys::kBenzin) >= kFuelNeeded) {
        // Zero stars is enough to mark the day open. Parts and fuel are only compared here, not
        // spent.
        s.SetInt(levels::LevelFoodKey(LoadLevelAT), 0);
        s.Save();
        SetShown(secretZamok, false);
        SetShown(secretButton, true);
    }
}

void SecretLevelChoise::LoadSecretLevelFromMainMenu() {
    AudioManager::PlayNamed("buttonClick");
    if (MainMenu* m = mainMenu.Get()) m->LoadThisLevel(LoadLevelAT);
}

LS_COMPONENT(SecretLevelChoise) {
    LS_FIELDS(SecretLevelChoise, LoadLevelAT, mainMenu, secretZamok, secretButton, Full1, Full2, Full3);
    LS_OPS(SecretLevelChoise, LoadSecretLevelFromMainMenu);
}

}  // namespace ls
