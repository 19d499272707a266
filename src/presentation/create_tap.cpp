/*
 * Opens once: the first call fires the animation and schedules the reveal of the contents.
 */
#include "presentation/create_tap.h"

#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/view/view.h"

namespace ls {

void CreateTap::Awake() {
    animator = gameObject()->GetComponent<Animator>();
    oneTry = false;
}

void CreateTap::OpenCreate() {
    if (oneTry) return;
    // Set before the delay starts, so taps during that second cannot schedule a second reveal.
    oneTry = true;
    if (Animator* a = animator.Get()) a->SetTrigger("Open");
    Invoke(kShowAfter, [this] {
        if (GameObject* inside = panelkaBolt.Get()) inside->SetActive(true);
    });
}

LS_COMPONENT(CreateTap) {
    LS_FIELDS(CreateTap, panelkaBolt);
    LS_OPS(CreateTap, OpenCreate);
}

}  // namespace ls
