#pragma once
// StrongBar: the wear or charge bar of the item in hand, a slider coloured along a gradient by how
// full it is (the health bar's behaviour under the held-item controller's names).
#include "player/health_bar.h"

namespace ls {

class StrongBar : public HealthBar {
  public:
    /// Maximum and value become `strong`; the fill takes the gradient's colour at 1.
    void SetMaxStrong(int strong) { SetMaxHealth(strong); }
    /// Value becomes `strong`; the fill takes the colour at the new fill.
    void SetStrong(int strong) { SetHealth(strong); }
};

}  // namespace ls
