#pragma once
// SecretLevelChoise: the final day's button of the level map. It is open once the day's stars key
// exists; else it opens (and writes that key with 0) when every earlier day has three stars and
// 25 parts and 25 fuel are banked. It decides when the menu scene starts, after every day button
// has counted its stars.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

class MainMenu;

class SecretLevelChoise : public Component {
  public:
    /// Three-star day buttons of the level map; reset when the menu scene loads.
    static inline int secretLevelOpen = 0;
    /// Parts and fuel the final day asks for.
    static constexpr int kPartsNeeded = 25, kFuelNeeded = 25;

    int LoadLevelAT = 50;  ///< the final day
    Handle<MainMenu> mainMenu;
    Handle<GameObject> secretZamok;  ///< lock
    Handle<GameObject> secretButton;
    Handle<GameObject> Full1, Full2, Full3;

    /// Bound to the button: plays "buttonClick" and loads the final day.
    void LoadSecretLevelFromMainMenu();

    void Start() override;
};

}  // namespace ls
