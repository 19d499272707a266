/*
 * Drives the menu highlight from key presses. Each frame Update finds the top panel, gathers the
 * controls that may be highlighted, drops a highlight that no longer belongs, and only then moves
 * or presses it, so First and Step choose from that frame's list. LateUpdate then fits the frame
 * round whatever is left in focused_. Focus stores the top panel along with the control, which is
 * how Update notices later that a panel has changed.
 */
#include "levels/menu/menu_keys.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "levels/main_menu.h"
#include "platform/core/engine.h"
#include "platform/core/registry.h"
#include "platform/input/input.h"
#include "platform/ui/widgets.h"
#include "presentation/audio_manager.h"

namespace ls {

namespace {
Vec2 Centre(const Selectable* s) {
    Rect r = ScreenRectOf(s);
    return {r.x + r.w / 2, r.y + r.h / 2};
}

// The walk starts at the object itself, so a panel's own object counts as under it; a null object
// gives false.
bool Under(const GameObject* o, const GameObject* root) {
    for (; o; o = o->parent())
        if (o == root) return true;
    return false;
}

// Partly visible is enough: a control 100 wide at x = -50 passes because its right edge is at 50,
// while at x = -100 that edge is at 0 and it fails.
bool OnScreen(const Selectable* s) {
    Rect r = ScreenRectOf(s);
    return r.w > 0 && r.h > 0 && r.x + r.w > 0 && r.y + r.h > 0 && r.x < 1920 && r.y < 1080;
}
}  // namespace

MenuPanel* MenuKeys::TopPanel() const {
    // Scene order is drawing order: the last open panel is the one on top.
    MenuPanel* top = nullptr;
    for (MenuPanel* p : Engine::Get().FindObjectsOfType<MenuPanel>()) top = p;
    return top;
}

std::vector<Selectable*> MenuKeys::Candidates(MenuPanel* panel) const {
    std::vector<Selectable*> out;
    for (Selectable* s : Engine::Get().FindObjectsOfType<Selectable>()) {
        if (!s->AcceptsTap() || !OnScreen(s)) continue;
        if (dynamic_cast<Slider*>(s) || dynamic_cast<Scrollbar*>(s) || dynamic_cast<ScrollRect*>(s) ||
            dynamic_cast<Joystick*>(s))
            continue;
        // Without a panel this test is skipped, so controls from the whole scene qualify.
        if (panel && !Under(s->gameObject(), panel->gameObject())) continue;
        out.push_back(s);
    }
    return out;
}

// The designer's choice counts only if it is among the candidates, so a hidden or disabled one
// falls through to the search by position. An empty list gives nullptr.
Selectable* MenuKeys::First(const std::vector<Selectable*>& all, MenuPanel* panel) const {
    GameObject* want = panel ? panel->firstSelected.Get() : firstSelected.Get();
    for (Selectable* s : all)
        if (want && s->gameObject() == want) return s;
    // Else the top-left one, reading order.
    Selectable* best = nullptr;
    for (Selectable* s : all) {
        Vec2 c = Centre(s), b = best ? Centre(best) : Vec2{};
        // Centres within 20 units of height count as one row, where the one further left wins:
        // (300, 110) replaces (500, 100), since the heights differ by 10 and 300 < 500.
        if (!best || c.y < b.y - 20 || (std::abs(c.y - b.y) <= 20 && c.x < b.x)) best = s;
    }
    return best;
}

Selectable* MenuKeys::Step(const std::vector<Selectable*>& all, int dx, int dy) const {
    Selectable* from = focused_.Get();
    if (!from) return nullptr;
    const Vec2 a = Centre(from);
    Selectable* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Selectable* s : all) {
        if (s == from) continue;
        Vec2 c = Centre(s);
        float along = (c.x - a.x) * dx + (c.y - a.y) * dy;  // screen y grows downwards
        float across = std::abs((c.x - a.x) * dy) + std::abs((c.y - a.y) * dx);
        // Controls behind or level with the start do not lie in the pressed direction.
        if (along <= 1) continue;
        // Distance off to the side weighs two and a half times as much, so Right prefers a control
        // 200 straight ahead (score 200) to one 80 ahead and 60 aside (80 + 150 = 230).
        float score = along + 2.5f * across;
        if (score < bestScore) bestScore = score, best = s;
    }
    return best;
}

void MenuKeys::Focus(Selectable* s) {
    focused_ = s;
    panel_ = TopPanel();
}

void MenuKeys::Update() {
    Input& in = Input::Get();
    // While the loading screen is up the keys belong to its tap-to-continue gate.
    if (auto* menu = gameObject()->GetComponent<MainMenu>()) {
        GameObject* loading = menu->loadingScreen.Get();
        if (loading && loading->activeInHierarchy()) {
            focused_ = {};
            return;
        }
    }
    MenuPanel* panel = TopPanel();
    if (in.GetKeyDown("Escape")) {
        // Cleared before the bindings run, so a highlight set by one of them is kept.
        Focus(nullptr);
        if (panel)
            panel->Back();
        else
            InvokeAll(onBack);
        // The panel may be closed by now, so other keys pressed in the same frame are ignored.
        return;
    }
    for (const Touch& t : in.Touches())
        if (t.phase == TouchPhase::Began) focused_ = {};  // pointing hides the highlight
    std::vector<Selectable*> all = Candidates(panel);
    Selectable* cur = focused_.Get();
    // A highlight left behind by a panel that opened or closed starts again.
    if (cur && (panel != panel_.Get() || std::find(all.begin(), all.end(), cur) == all.end())) focused_ = {};

    int dx = 0, dy = 0;
    if (in.GetKeyDown("Left")) dx = -1;
    if (in.GetKeyDown("Right")) dx = 1;
    if (in.GetKeyDown("Up")) dy = -1;
    if (in.GetKeyDown("Down")) dy = 1;
    const bool tab = in.GetKeyDown("Tab");
    if (dx || dy || tab) {
        Selectable* next = nullptr;
        // With nothing highlighted, any of these keys only brings the highlight up; moving starts
        // with the next press.
        if (!focused_.Get()) {
            next = First(all, panel);
        } else if (tab) {
            auto it = std::find(all.begin(), all.end(), focused_.Get());
            // Tab follows the list's order and wraps at the end. The list is not empty here,
            // because a highlight absent from it was cleared above.
            next = (it == all.end() || it + 1 == all.end()) ? all.front() : *(it + 1);
        } else {
            // At the edge Step finds nothing, and the highlight stays put without a sound.
            next = Step(all, dx, dy);
        }
        if (next) {
            Focus(next);
            AudioManager::PlayNamed("buttonClick");
        }
    }
    // This comes after the move, so an arrow and Return in one frame press the newly highlighted
    // control.
    if ((in.GetKeyDown("Return") || in.GetKeyDown("KeypadEnter")) && focused_.Get()) {
        Selectable* s = focused_.Get();
        s->Tap();
    }
}

void MenuKeys::LateUpdate() {
    GameObject* frame = focusFrame.Get();
    if (!frame) return;
    Selectable* s = focused_.Get();
    // A control switched off since Update hides the frame at once; focused_ is left for the next
    // Update to sort out.
    const bool show = s && s->isActiveAndEnabled();
    if (frame->activeSelf() != show) frame->SetActive(show);
    if (!show) return;
    if (auto* rt = frame->GetComponent<RectTransform>()) {
        Rect r = ScreenRectOf(s);
        // With anchors and pivot at (0, 0), the screen rect grown by the padding can be used
        // directly: x = 200 and width 80 with padding 10 become 190 and 100.
        rt->anchorMin = rt->anchorMax = {0, 0};
        rt->pivot = {0, 0};
        rt->anchoredPosition = {r.x - framePadding, r.y - framePadding};
        rt->sizeDelta = {r.w + 2 * framePadding, r.h + 2 * framePadding};
    }
}

void MenuPanel::Open() {
    gameObject()->SetActive(true);
}

void MenuPanel::Close() {
    gameObject()->SetActive(false);
}

void MenuPanel::Back() {
    // Bindings replace Close instead of adding to it, so a panel that has them stays open unless
    // one of them hides it.
    if (onBack.empty())
        Close();
    else
        InvokeAll(onBack);
}

LS_COMPONENT(MenuPanel) {
    LS_FIELDS(MenuPanel, onBack, firstSelected);
    LS_OPS(MenuPanel, Open, Close, Back);
}

LS_COMPONENT(MenuKeys) {
    LS_FIELDS(MenuKeys, focusFrame, framePadding, onBack, firstSelected);
}

}  // namespace ls
