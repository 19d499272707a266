/*
 * Finds the scroll bar in Awake, then sets it to 1 at each of three lifecycle calls; without a
 * scroll bar nothing happens.
 */
#include "presentation/scrollbar_value.h"

#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/ui/widgets.h"

namespace ls {

void ScrollbarValue::Awake() {
    scrollbar = gameObject()->GetComponent<Scrollbar>();
    ToTop();
}

void ScrollbarValue::OnEnable() {
    ToTop();
}

void ScrollbarValue::Start() {
    ToTop();
}

void ScrollbarValue::ToTop() {
    if (Scrollbar* s = scrollbar.Get()) s->value = 1;
}

LS_COMPONENT(ScrollbarValue) {}

}  // namespace ls
