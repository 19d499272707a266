#pragma once
// CreateTap: a crate that opens when tapped. The first OpenCreate fires the trigger "Open" on the
// crate's animator and, a second later, shows `panelkaBolt` (what was inside) when there is one;
// later taps do nothing.
#include "platform/core/component.h"
#include "platform/core/object.h"

namespace ls {

class Animator;

class CreateTap : public Component {
  public:
    Handle<GameObject> panelkaBolt;  ///< designer-set, optional: shown once the crate is open
    Handle<Animator> animator;       ///< the crate's own animator
    bool oneTry = false;             ///< set by the first tap

    static constexpr double kShowAfter = 1;

    void Awake() override;
    /// Opens the crate, once.
    void OpenCreate();
};

}  // namespace ls
