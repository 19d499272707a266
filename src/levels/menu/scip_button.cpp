/*
 * Hides its own object unless MainMenu::loadLevel maps to house day 1; nothing here shows it
 * again.
 */
#include "levels/menu/scip_button.h"

#include "levels/main_menu.h"
#include "platform/core/registry.h"
#include "shared/level_facts.h"

namespace ls {

void ScipButton::StartAt1LvlOrNo() {
    const int day = levels::HouseDayOf(MainMenu::loadLevel);
    if (day != 1) gameObject()->SetActive(false);
}

LS_COMPONENT(ScipButton) {
    LS_OPS(ScipButton, StartAt1LvlOrNo);
}

}  // namespace ls
