#pragma once
// LoadLevel: one day button of the level map. When created it reads the day's saved stars
// ("LevelFood" + day): no key leaves the button locked as the scene has it; 0 shows it open with
// the "new" marker; 1 to 3 show that many stars. Three-star buttons are counted in
// SecretLevelChoise::secretLevelOpen, which the final day's button reads. Day 1 counts as open
// once "FirstLevelPlayed" exists.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

class MainMenu;

class LoadLevel : public Component {
  public:
    int LoadLevelAT = 0;  ///< the day this button loads
    Handle<MainMenu> mainMenu;
    Handle<GameObject> zamokN;  ///< lock
    Handle<GameObject> butonN;  ///< the pressable button
    Handle<GameObject> Open;    ///< marker of an open day without stars
    Handle<GameObject> Done;    ///< the empty star row
    Handle<GameObject> Full1, Full2, Full3;
    int lvlFood = 100;  ///< stars read from the saved settings; 100: no key

    /// Bound to the button: plays "buttonClick" and loads the day.
    void LoadThisLevelFromMainMenu();

    void Awake() override;
};

}  // namespace ls
