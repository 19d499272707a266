#pragma once
// HealthBar: a slider shown as a health or armour bar, its fill coloured along a gradient by how
// full it is (red when low, green when full, as the designer's keys say).
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace ls {

class Slider;
class UiImage;

/// One colour key of a bar's gradient: `color` at position `t` (0..1).
struct GradientKey {
    float t = 0;
    Color color = Color::White();
};

class HealthBar : public Component {
  public:
    Handle<Slider> slider;              ///< the bar; empty: the slider on this object
    std::vector<GradientKey> gradient;  ///< colour over 0..1, keys in increasing t; empty: white
    Handle<UiImage> fill;               ///< image coloured by the gradient; empty: the slider's fill

    /// Maximum and value become `health`; the fill takes the gradient's colour at 1.
    void SetMaxHealth(int health);
    /// Value becomes `health` (the slider clamps it); the fill takes the colour at the new fill.
    void SetHealth(int health);
    /// The gradient's colour at t (clamped to 0..1).
    Color Evaluate(float t) const;

    void Awake() override;

  private:
    void Paint(Color c);
    Slider* Bar();
};

}  // namespace ls
