/*
 * Blinks an image by flipping its enabled flag in an endless routine launched by Start.
 */
#include "levels/menu/scale_star_image.h"

#include "platform/core/registry.h"
#include "platform/ui/widgets.h"

namespace ls {

void scaleStarImage::Start() {
    if (auto* img = gameObject()->GetComponent<UiImage>()) img->SetEnabled(false);
    StartRoutine(Blink());
}

Routine scaleStarImage::Blink() {
    for (;;) {
        // Waiting comes first, so the hidden state set by Start lasts one full period.
        co_await Seconds(period);
        if (auto* img = gameObject()->GetComponent<UiImage>()) img->SetEnabled(!img->enabled());
    }
}

LS_COMPONENT(scaleStarImage) {
    LS_FIELDS(scaleStarImage, period);
}

}  // namespace ls
