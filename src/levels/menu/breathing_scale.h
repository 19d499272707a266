#pragma once
// A slow breathing of the survival entrances: every frame the object's scale runs back and forth
// between a minimum and a maximum, one cycle every 4 s. The forest and the sewer differ only in
// their range.
#include "platform/core/component.h"

namespace ls {

class BreathingScale : public Component {
  public:
    float minimum = 0.95f, maximum = 1.05f;
    void Update() override;
};

/// The forest entrance: 0.95 to 1.05.
class forestImageScale : public BreathingScale {};
/// The sewer entrance: 0.75 to 0.85.
class sewerageScale : public BreathingScale {
  public:
    sewerageScale() { minimum = 0.75f, maximum = 0.85f; }
};

}  // namespace ls
