#pragma once
// bannerWithTips: the ad banner of a level scene, on the object "Banner Ad".
//
// No ad service is wired yet, so the banner only keeps its state; the advertising work puts the
// ad-mediation calls (load hidden at start, display, hide, destroy, pause/resume) behind these
// operations.
#include "platform/core/component.h"

namespace ls {

class bannerWithTips : public Component {
  public:
    bool shown = false;      ///< the banner is displayed
    bool destroyed = false;  ///< the banner was destroyed (every path that leaves a level)

    /// Displays the loaded banner.
    void ShowBanner();
    /// Hides it.
    void HideBanner();
    /// Destroys it for the rest of the scene.
    void DestroyBannerMain();
};

}  // namespace ls
