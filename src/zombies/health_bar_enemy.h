#pragma once
// HealthBarEnemy: a health bar. On the interface it drives a Slider; over a zombie's head, where
// there is no interface, it scales its fill object along x by the health share (the fill's art
// grows to the right from its pivot at the left end). Either way the fill takes the gradient's
// colour at the share.
#include <vector>

#include "platform/core/component.h"
#include "platform/core/math.h"
#include "platform/core/object.h"

namespace ls {

class Slider;

/// One colour of a gradient at `time` 0..1.
struct GradientKey {
    float time = 0;
    Color color = Color::White();
};

class HealthBarEnemy : public Component {
  public:
    Handle<Slider> slider;              ///< designer-set, optional
    std::vector<GradientKey> gradient;  ///< designer-set; empty leaves the fill's colour alone
    Handle<GameObject> fill;            ///< designer-set: its sprite or image takes the colour
    float maxValue = 1, value = 1;      ///< the bar's range when it has no slider

    /// Sets the maximum and the value to `health`; the fill takes the gradient's colour at 1.
    void SetMaxHealth(int health);
    /// Sets the value (clamped to 0..maximum on display); the fill takes the gradient's colour
    /// at the share.
    void SetHealth(int health);
    /// The share shown, 0..1.
    float normalizedValue() const;
    /// The gradient's colour at t (0..1): blended between the neighbouring keys.
    Color Evaluate(float t) const;

    void Awake() override;

  private:
    void Paint();
    void KeepFillScale();  // the fill's full length, taken before the first change
    float fillScale_ = 1;
    bool scaleKept_ = false;
};

}  // namespace ls
