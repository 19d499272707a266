/*
 * Tracks the banner in two flags: hiding can be undone by showing, but after destruction show
 * requests are ignored.
 */
#include "rewards/banner_with_tips.h"

#include "platform/core/registry.h"

namespace ls {

void bannerWithTips::ShowBanner() {
    if (!destroyed) shown = true;
}

void bannerWithTips::HideBanner() {
    shown = false;
}

void bannerWithTips::DestroyBannerMain() {
    shown = false;
    destroyed = true;
}

LS_COMPONENT(bannerWithTips) {
    LS_OPS(bannerWithTips, ShowBanner, HideBanner, DestroyBannerMain);
}

}  // namespace ls
