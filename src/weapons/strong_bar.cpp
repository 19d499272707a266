/*
 * Registers the held-item bar's inherited fields and its two setters by name.
 */
#include "weapons/strong_bar.h"

#include "platform/core/registry.h"
#include "platform/ui/widgets.h"

namespace ls {

LS_COMPONENT(StrongBar) {
    LS_FIELDS(StrongBar, slider, gradient, fill);
    LS_OPS(StrongBar, SetMaxStrong, SetStrong);
}

}  // namespace ls
