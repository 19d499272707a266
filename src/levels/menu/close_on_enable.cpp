/*
 * Each time it is enabled, starts a routine that waits for the delay and then hides the object.
 */
#include "levels/menu/close_on_enable.h"

#include "platform/core/registry.h"

namespace ls {

void CloseOnEnable::OnEnable() {
    StartRoutine(CloseLater());
}

Routine CloseOnEnable::CloseLater() {
    co_await Seconds(delay);
    // Something else may have hidden the object during the wait.
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

LS_COMPONENT(CloseOnEnable) {
    LS_FIELDS(CloseOnEnable, delay);
}

}  // namespace ls
