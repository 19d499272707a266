/*
 * Turns a health number into a share of 0..1 and shows it as colour and length. Both setters store
 * the value, pass it to the slider if there is one and end in Paint, which reads the share back,
 * colours what it finds and, without a slider, sets the fill's length.
 */
#include "zombies/health_bar_enemy.h"

#include <algorithm>
#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/registry.h"
#include "platform/ui/widgets.h"
#include "platform/view/view.h"

namespace ls {

LS_RECORD(GradientKey) {
    LS_FIELDS(GradientKey, time, color);
}

void HealthBarEnemy::Awake() {
    KeepFillScale();
}

void HealthBarEnemy::KeepFillScale() {
    // Taken once only: after a Paint the scale is already shortened, and reading it again would
    // lose the full length.
    if (scaleKept_) return;
    if (GameObject* f = fill.Get()) {
        fillScale_ = std::fabs(f->localScale.x);
        scaleKept_ = true;
    }
}

float HealthBarEnemy::normalizedValue() const {
    if (Slider* s = slider.Get()) return s->normalizedValue();
    return maxValue > 0 ? Clamp01(value / maxValue) : 0;
}

// Keys must stand in ascending time, as the first key at or after t ends the search. With keys at
// 0, 0.5 and 1, t = 0.75 blends the last two half and half.
Color HealthBarEnemy::Evaluate(float t) const {
    if (gradient.empty()) return Color::White();
    t = Clamp01(t);
    if (t <= gradient.front().time) return gradient.front().color;
    for (size_t i = 1; i < gradient.size(); ++i) {
        const GradientKey &a = gradient[i - 1], &b = gradient[i];
        if (t <= b.time)
            return b.time > a.time ? Lerp(a.color, b.color, (t - a.time) / (b.time - a.time)) : b.color;
    }
    return gradient.back().color;
}

void HealthBarEnemy::SetMaxHealth(int health) {
    maxValue = value = static_cast<float>(health);
    if (Slider* s = slider.Get()) {
        s->maxValue = static_cast<float>(health);
        s->SetValue(static_cast<float>(health));
    }
    Paint();
}

void HealthBarEnemy::SetHealth(int health) {
    value = static_cast<float>(health);
    if (Slider* s = slider.Get()) s->SetValue(static_cast<float>(health));
    Paint();
}

void HealthBarEnemy::Paint() {
    float share = normalizedValue();
    if (Slider* s = slider.Get(); s && !gradient.empty()) s->fillColor = Evaluate(share);
    KeepFillScale();
    GameObject* f = fill.Get();
    if (!f) return;
    if (!gradient.empty()) {
        if (auto* sr = f->GetComponent<SpriteRenderer>()) sr->color = Evaluate(share);
        if (auto* img = f->GetComponent<UiImage>()) img->color = Evaluate(share);
    }
    // With a full length of 0.8, 30 of 120 health gives 0.2.
    if (!slider) f->localScale.x = fillScale_ * share;
}

LS_COMPONENT(HealthBarEnemy) {
    LS_FIELDS(HealthBarEnemy, slider, gradient, fill);
    LS_OPS(HealthBarEnemy, SetMaxHealth, SetHealth);
}

}  // namespace ls
