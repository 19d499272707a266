/*
 * Shows a day card for a short time and then puts the level's interface in its place. Awake sets
 * the text, colour and duration, Start plays the sound and raises a flag, and the next Update
 * starts two timers that both end in CheckBlackWindow.
 */
#include "levels/menu/day_number.h"

#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/ui/widgets.h"
#include "presentation/audio_manager.h"
#include "shared/level_facts.h"

namespace ls {

void DayNumber::Awake() {
    loadLevel = Engine::Get().activeScene().buildIndex;
    time = loadLevel == 1 ? 2 : 1;
    // In other levels the card keeps the scene's text, but the timers still run and hide it.
    if (!levels::IsHouseLevel(loadLevel)) return;
    if (Text* t = countText.Get()) {
        t->SetText("Day " + std::to_string(loadLevel));
        // Tested first, so a final day that is also a red day turns blue.
        if (levels::IsFinalDay(loadLevel))
            t->color = blueColor;
        else if (levels::IsRedDay(loadLevel))
            t->color = redColor;
    }
}

void DayNumber::Start() {
    AudioManager::PlayNamed("NewDay");
    yes = true;
}

void DayNumber::Update() {
    if (!yes) return;
    // Lowered at once, so the timers start a single time.
    yes = false;
    StartRoutine(HideAfter(time));
    Invoke(
        5, [this] { CheckBlackWindow(); }, "CheckBlackWindow");
}

Routine DayNumber::HideAfter(float seconds) {
    co_await Seconds(seconds);
    CheckBlackWindow();
}

void DayNumber::CheckBlackWindow() {
    // On day 1 the card goes after 2 s, and the call at 5 s stops here, so it does not switch
    // MainObject on again if that was hidden meanwhile.
    if (!gameObject()->activeSelf()) return;
    gameObject()->SetActive(false);
    if (GameObject* m = MainObject.Get()) m->SetActive(true);
}

LS_COMPONENT(DayNumber) {
    LS_FIELDS(DayNumber, countText, MainObject, redColor, blueColor);
    LS_OPS(DayNumber, CheckBlackWindow);
}

}  // namespace ls
