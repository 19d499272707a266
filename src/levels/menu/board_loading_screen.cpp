/*
 * Moves the object a step towards its target each frame and keeps its walk animation on if it has
 * an Animator. The step is not scaled by the frame time, so the pace follows the frame rate.
 */
#include "levels/menu/board_loading_screen.h"

#include "platform/core/registry.h"
#include "platform/ui/rect_transform.h"
#include "platform/view/view.h"

namespace ls {

namespace {
Vec2 StepTowards(Vec2 from, Vec2 to, float step) {
    Vec2 d{to.x - from.x, to.y - from.y};
    float len = std::sqrt(d.x * d.x + d.y * d.y);
    // Within one step the target itself is returned, so the walk ends exactly there without
    // overshooting; the zero test keeps the division below from a zero length.
    if (len <= step || len <= 0) return to;
    return {from.x + d.x / len * step, from.y + d.y / len * step};
}
}  // namespace

void boardLoadingScreen::Update() {
    if (auto* a = gameObject()->GetComponent<Animator>()) a->SetBool("Walk", true);
    GameObject* target = pointUp.Get();
    if (!target) return;
    // On the interface the walk is in screen pixels, in the world in world units.
    auto* rt = gameObject()->GetComponent<RectTransform>();
    auto* targetRt = target->GetComponent<RectTransform>();
    // Both objects need a RectTransform for the interface case; a mixed pair is moved by position.
    if (rt && targetRt)
        rt->anchoredPosition = StepTowards(rt->anchoredPosition, targetRt->anchoredPosition, speed * 0.5f);
    else
        gameObject()->SetPosition(StepTowards(gameObject()->position(), target->position(), speed * 0.5f));
}

LS_COMPONENT(boardLoadingScreen) {
    LS_FIELDS(boardLoadingScreen, pointUp, speed);
}

}  // namespace ls
