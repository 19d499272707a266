/*
 * Turns a health number into a slider value and a fill colour: the setters write the slider first,
 * then paint the colour sampled from the gradient.
 */
#include "player/health_bar.h"

#include "platform/core/registry.h"
#include "platform/ui/widgets.h"

namespace ls {

void HealthBar::Awake() {
    Bar();
}

Slider* HealthBar::Bar() {
    // PlayerHealth may set the bar before this component's own Awake ran.
    if (!slider) slider = gameObject()->GetComponent<Slider>();
    return slider.Get();
}

Color HealthBar::Evaluate(float t) const {
    if (gradient.empty()) return Color::White();
    t = Clamp01(t);
    if (t <= gradient.front().t) return gradient.front().color;
    for (size_t i = 1; i < gradient.size(); ++i) {
        const GradientKey& a = gradient[i - 1];
        const GradientKey& b = gradient[i];
        // Getting here means t lies above a.t, so the first key at or past t ends the search: keys
        // at 0.2 and 0.6 with t 0.3 mix a quarter of the way from a to b.
        if (t <= b.t) return b.t > a.t ? Lerp(a.color, b.color, (t - a.t) / (b.t - a.t)) : b.color;
    }
    return gradient.back().color;
}

void HealthBar::Paint(Color c) {
    if (UiImage* img = fill.Get()) {
        img->color = c;
    } else if (Slider* s = Bar()) {
        s->useGradient = false;
        s->fillColor = c;
    }
}

void HealthBar::SetMaxHealth(int health) {
    if (Slider* s = Bar()) {
        s->maxValue = static_cast<float>(health);
        s->SetValue(static_cast<float>(health));
    }
    // Runs even without a slider, so a separate fill image still gets its colour.
    Paint(Evaluate(1));
}

void HealthBar::SetHealth(int health) {
    Slider* s = Bar();
    if (!s) return;
    s->SetValue(static_cast<float>(health));
    // Read after SetValue, so the colour follows the clamped value.
    Paint(Evaluate(s->normalizedValue()));
}

LS_RECORD(GradientKey) {
    LS_FIELDS(GradientKey, t, color);
}

LS_COMPONENT(HealthBar) {
    LS_FIELDS(HealthBar, slider, gradient, fill);
    LS_OPS(HealthBar, SetMaxHealth, SetHealth);
}

}  // namespace ls
