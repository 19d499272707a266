#pragma once
// barrikadePoint: the trigger area at a zombie's front with which it wears down barricades and
// spikes: every physics step of the overlap it calls DamageFromZombie() of the barricade
// ("Barrikade") or spikes ("Spikes") it touches, which decide how fast they wear.
#include "platform/core/component.h"

namespace ls {

class barrikadePoint : public Component {
  public:
    void OnTriggerStay2D(Collider2D* other) override;
    bool HearsTriggerStay(const Collider2D* other) const override;
};

}  // namespace ls
