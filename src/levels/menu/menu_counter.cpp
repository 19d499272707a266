/*
 * Puts one live number on the label beside it. Awake only reports a key that Update would not
 * recognise; Update reads the matching count afresh each frame, so nothing has to tell the label
 * about a change.
 */
#include "levels/menu/menu_counter.h"

#include "economy/money_player.h"
#include "levels/menu/saved_progress.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/ui/widgets.h"

namespace ls {

void MenuCounter::Awake() {
    // Keep this list in step with the branches in Update: a key missing here logs a warning, and
    // one missing there leaves the label's text untouched.
    static const char* const kinds[] = {"coins", "crystals", "parts", "fuel", "day"};
    for (const char* k : kinds)
        if (what == k) return;
    LogWarningOnce("UI", "MenuCounter on '" + gameObject()->name + "': unknown count '" + what + "'");
}

void MenuCounter::Update() {
    Text* t = gameObject()->GetComponent<Text>();
    if (!t) return;
    int n = 0;
    if (what == "coins")
        n = MoneyPlayer::coinsCount;
    else if (what == "crystals")
        n = MoneyPlayer::shardsCount;
    else if (what == "parts")
        n = MoneyPlayer::detailsCount;
    else if (what == "fuel")
        n = MoneyPlayer::benzinCount;
    else if (what == "day")
        n = std::max(1, menu::SavedLevel());
    else
        return;
    t->SetText(prefix + std::to_string(n) + suffix);
}

LS_COMPONENT(MenuCounter) {
    LS_FIELDS(MenuCounter, what, prefix, suffix);
}

}  // namespace ls
