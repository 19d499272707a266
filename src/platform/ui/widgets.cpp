/*
 * Lays out, draws and drives the interface, with all rectangles computed on demand from the chain
 * of parents rather than stored. PaintOrder flattens the canvases into one back-to-front list with
 * clip rectangles; UiSystem::Draw walks it forwards and HitTest backwards, so what is seen on top
 * is also what is touched first. ProcessInput ties each touch that lands on a control to that
 * control until the touch ends, or until a scroll list around it takes the drag over. Controls
 * turn pointer positions into values in PointerDrag and share the pressed flag with drawing and
 * with the scroll bar's syncing. The registration blocks at the end bind the fields to their JSON
 * names.
 */
#include "platform/ui/widgets.h"

#include <algorithm>
#include <cmath>
#include <functional>

#include "platform/core/engine.h"
#include "platform/input/input.h"
#include "platform/render/shape_art.h"
#include "platform/view/view.h"

namespace ls {

// --- layout ------------------------------------------------------------------------------------

Rect RectTransform::ParentRect(const GameObject* obj) {
    // Ancestors without a RectTransform are skipped, so a plain grouping object does not disturb
    // the layout of what it holds.
    for (GameObject* p = obj ? obj->parent() : nullptr; p; p = p->parent())
        if (auto* rt = p->GetComponent<RectTransform>()) return rt->ScreenRect();
    return {0, 0, Renderer::kRefWidth, Renderer::kRefHeight};
}

// With both anchors and the pivot at 0.5, a sizeDelta of 100 x 100 and no parent, the anchor point
// is (960, 540) and the result at scale 1 is {910, 490, 100, 100}. At scale 0.9 it becomes {915,
// 495, 90, 90}, still centred on the same point.
Rect RectTransform::ScreenRect() const {
    Rect pr = ParentRect(gameObject());
    Vec2 amin{pr.x + anchorMin.x * pr.w, pr.y + anchorMin.y * pr.h};
    Vec2 amax{pr.x + anchorMax.x * pr.w, pr.y + anchorMax.y * pr.h};
    // The object's scale grows or shrinks the rectangle about its pivot (press feedback, pulses).
    const Vec2 scale = gameObject()->localScale;
    // Only the object's own scale is applied. A parent's scale arrives through the parent's
    // rectangle, so it stretches the span between the anchors but leaves sizeDelta as it is. The
    // absolute value keeps a mirrored object from getting a negative size.
    Vec2 size{(amax.x - amin.x + sizeDelta.x) * std::abs(scale.x),
              (amax.y - amin.y + sizeDelta.y) * std::abs(scale.y)};
    // Worked out from the unscaled anchor span, so that scaling never shifts the pivot on the
    // screen.
    Vec2 pivotAt{amin.x + (amax.x - amin.x) * pivot.x + anchoredPosition.x,
                 amin.y + (amax.y - amin.y) * pivot.y + anchoredPosition.y};
    return {pivotAt.x - size.x * pivot.x, pivotAt.y - size.y * pivot.y, size.x, size.y};
}

// A component whose object has no RectTransform fills the rectangle its parent offers.
Rect ScreenRectOf(const Component* c) {
    if (auto* rt = c->gameObject()->GetComponent<RectTransform>()) return rt->ScreenRect();
    return RectTransform::ParentRect(c->gameObject());
}

// --- drawing -------------------------------------------------------------------------------------

static Color Mul(Color a, Color b) {
    return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a};
}

// Pressed is tested first, so a control that is both pressed and not interactable gets the pressed
// tint. Only a Selectable on the same object counts; pictures on child objects keep their colour.
static Color PressTint(const Component* c, Color col) {
    if (auto* s = c->gameObject()->GetComponent<Selectable>(); s && s->pressed)
        return Mul(col, {0.75f, 0.75f, 0.75f, 1});
    if (auto* s = c->gameObject()->GetComponent<Selectable>(); s && !s->interactable)
        return Mul(col, {0.6f, 0.6f, 0.6f, 0.8f});
    return col;
}

void UiImage::Draw(Renderer& r, const Rect& rectIn) {
    Rect rect = rectIn;
    float f = Clamp01(fillAmount);
    // Method 1 keeps the left edge and method 2 the bottom edge. With y 200, height 100 and fill
    // 0.25, method 2 gives y 275 and height 25. Other values draw the whole rectangle whatever
    // fillAmount says.
    if (fillMethod == 1) rect.w *= f;
    if (fillMethod == 2) rect = {rect.x, rect.y + rect.h * (1 - f), rect.w, rect.h * f};
    if (rect.w <= 0 || rect.h <= 0) return;
    Color col = PressTint(this, color);
    // Without a sprite the box carries the picture's own colour. Behind a sprite it is a
    // translucent black plate, because the colour then goes to the sprite.
    if (sprite.empty() || boxBehindSprite) {
        BoxStyle st;
        st.fill = sprite.empty() ? col : Color{0, 0, 0, 0.35f};
        st.gradient = gradientBottom.a > 0;
        st.fillBottom = gradientBottom;
        st.cornerRadius = cornerRadius;
        st.outline = outlineColor;
        st.outlineWidth = outlineWidth;
        r.DrawBox(rect, st);
    }
    if (sprite.empty()) return;
    // An animator on the picture poses its parts, as it does for a sprite in the world (the
    // zombie walking across the loading screen).
    const ShapeArt& art = SpriteLibrary::Instance().Get(sprite);
    Animator* an = gameObject()->GetComponent<Animator>();
    // A null pose stands for no animator or a disabled one.
    const Pose* pose = an && an->enabled() ? an->PoseFor(art) : nullptr;
    r.DrawSpriteScreen(art, rect, col, pose);
}

// The names are matched exactly, in lower case; anything else, an empty string included, is
// centred.
TextAlign Text::ParseAlign(const std::string& n) {
    static const std::pair<const char*, TextAlign> names[] = {
        {"topleft", TextAlign::TopLeft},        {"top", TextAlign::Top},
        {"topright", TextAlign::TopRight},      {"left", TextAlign::Left},
        {"center", TextAlign::Center},          {"right", TextAlign::Right},
        {"bottomleft", TextAlign::BottomLeft},  {"bottom", TextAlign::Bottom},
        {"bottomright", TextAlign::BottomRight}};
    for (auto& [k, v] : names)
        if (n == k) return v;
    return TextAlign::Center;
}

void Text::Draw(Renderer& r, const Rect& rect) {
    if (text.empty()) return;
    TextAlign a = ParseAlign(alignment);
    // The shadow goes first so that the text covers it. Its offset grows with the font but is at
    // least 2 pixels: size 72 gives 4, size 24 gives 2.
    if (shadowColor.a > 0) {
        float d = std::max(2.0f, fontSize / 18);
        r.DrawText(text, font, fontSize, {rect.x + d, rect.y + d, rect.w, rect.h}, a, shadowColor, wrap);
    }
    r.DrawText(text, font, fontSize, rect, a, color, wrap);
}

// --- controls ------------------------------------------------------------------------------------

void Selectable::Tap() {
    // Goes through the same two calls as a real touch, aimed at the middle of the control, so a
    // control that reads the position acts as if touched there.
    if (!AcceptsTap()) return;
    Rect r = ScreenRectOf(this);
    Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
    PointerDown(c);
    PointerUp(c, true);
}

void Toggle::Refresh() {
    if (GameObject* g = graphic.Get()) g->SetActive(isOn);
}

void Toggle::SetIsOn(bool on, bool notify) {
    // Returning on an unchanged value keeps listeners from being called again when one of them
    // sets the same state.
    if (on == isOn) return;
    isOn = on;
    // The graphic is updated before the listeners run, so they see it match isOn.
    Refresh();
    if (notify) InvokeAll(onValueChanged, isOn);
}

float Slider::normalizedValue() const {
    // An empty or reversed range gives 0 instead of dividing by zero or by a negative span.
    return maxValue > minValue ? Clamp01((value - minValue) / (maxValue - minValue)) : 0;
}

void Slider::SetValue(float v, bool notify) {
    // The bounds are sorted first because Clamp takes the lower one before the upper.
    v = Clamp(v, std::min(minValue, maxValue), std::max(minValue, maxValue));
    // Rounding comes before the comparison, so dragging within one whole step (3 to 3.2, say)
    // notifies nobody.
    if (wholeNumbers) v = std::round(v);
    if (v == value) return;
    value = v;
    if (notify) InvokeAll(onValueChanged, value);
}

// With the gradient on, the colour runs from lowColor when empty to fillColor when full.
Color Slider::CurrentFillColor() const {
    return useGradient ? Lerp(lowColor, fillColor, normalizedValue()) : fillColor;
}

void Slider::Draw(Renderer& r, const Rect& rect) {
    BoxStyle bg;
    bg.fill = backgroundColor;
    bg.cornerRadius = cornerRadius;
    bg.outline = outlineColor;
    bg.outlineWidth = outlineWidth;
    r.DrawBox(rect, bg);
    float t = normalizedValue();
    // The fill stays inside the outline, which would otherwise be painted over.
    float inset = outlineWidth;
    Rect in{rect.x + inset, rect.y + inset, rect.w - 2 * inset, rect.h - 2 * inset};
    Rect fill = in;
    // Direction 1 fills from the right, 2 from the bottom, 3 from the top, and any other value
    // from the left. PointerDrag has to use the same mapping, or the fill would run away from the
    // finger.
    switch (direction) {
        case 1:
            fill = {in.x + in.w * (1 - t), in.y, in.w * t, in.h};
            break;
        case 2:
            fill = {in.x, in.y + in.h * (1 - t), in.w, in.h * t};
            break;
        case 3:
            fill = {in.x, in.y, in.w, in.h * t};
            break;
        default:
            fill.w = in.w * t;
            break;
    }
    // A sliver of half a pixel or less is not drawn, so an empty slider shows only its background.
    if (fill.w > 0.5f && fill.h > 0.5f) {
        BoxStyle fs;
        Color c = CurrentFillColor();
        fs.fill = c;
        fs.gradient = true;
        fs.fillBottom = Mul(c, {0.7f, 0.7f, 0.7f, 1});
        // The inner radius is smaller by the inset, so the fill's corners run parallel to the
        // outline.
        fs.cornerRadius = std::max(0.0f, cornerRadius - inset);
        r.DrawBox(fill, fs);
    }
    if (showHandle) {
        bool vert = direction >= 2;
        // The handle is centred on the moving edge of the fill and across the bar, and is 1.4
        // times as wide as the bar is thick. It follows the fill rectangle even when the fill
        // itself was too thin to draw.
        float hx = vert ? rect.x + rect.w / 2 : fill.x + (direction == 1 ? 0 : fill.w);
        float hy = vert ? (direction == 2 ? fill.y : fill.y + fill.h) : rect.y + rect.h / 2;
        float hs = (vert ? rect.w : rect.h) * 1.4f;
        BoxStyle hst;
        hst.fill = pressed ? Color{0.8f, 0.8f, 0.8f, 1} : Color::White();
        hst.cornerRadius = hs / 2;
        hst.outline = outlineColor;
        hst.outlineWidth = 2;
        r.DrawBox({hx - hs / 2, hy - hs / 2, hs, hs}, hst);
    }
}

void Slider::PointerDown(Vec2 p) {
    pressed = true;
    // The value jumps to the touched point at once, without waiting for a movement.
    PointerDrag(p);
}

// On a bar at x 100, 200 wide, with values 0 to 10, a pointer at x 150 gives 2.5, or 7.5 in
// direction 1. A pointer beyond either end holds that end's value.
void Slider::PointerDrag(Vec2 p) {
    Rect rect = ScreenRectOf(this);
    float t = 0;
    switch (direction) {
        case 1:
            t = 1 - (p.x - rect.x) / rect.w;
            break;
        case 2:
            t = 1 - (p.y - rect.y) / rect.h;
            break;
        case 3:
            t = (p.y - rect.y) / rect.h;
            break;
        default:
            t = (p.x - rect.x) / rect.w;
            break;
    }
    SetValue(minValue + Clamp01(t) * (maxValue - minValue));
}

void Scrollbar::SetValue(float v, bool notify) {
    v = Clamp01(v);
    if (v == value) return;
    value = v;
    if (notify) InvokeAll(onValueChanged, value);
}

void Scrollbar::Draw(Renderer& r, const Rect& rect) {
    BoxStyle t;
    t.fill = trackColor;
    t.cornerRadius = std::min(rect.w, rect.h) / 2;
    r.DrawBox(rect, t);
    // The handle keeps at least a twentieth of the track, so it stays large enough to grab.
    // PointerDrag applies the same limit; the two must agree.
    float s = Clamp(size, 0.05f, 1.0f);
    Rect h = rect;
    // The value moves the handle over the free part of the track only. With a height of 400, size
    // 0.25 and value 0.5, the handle is 100 tall and starts 150 below the top.
    if (vertical)
        h = {rect.x, rect.y + (rect.h - rect.h * s) * value, rect.w, rect.h * s};
    else
        h = {rect.x + (rect.w - rect.w * s) * value, rect.y, rect.w * s, rect.h};
    BoxStyle hs;
    hs.fill = pressed ? Mul(handleColor, {0.8f, 0.8f, 0.8f, 1}) : handleColor;
    hs.cornerRadius = t.cornerRadius;
    r.DrawBox(h, hs);
}

void Scrollbar::PointerDrag(Vec2 p) {
    Rect rect = ScreenRectOf(this);
    float s = Clamp(size, 0.05f, 1.0f);
    // The inverse of the placement in Draw, putting the handle's middle under the pointer: 200
    // pixels down that 400 pixel track gives (200 - 50) / 300 = 0.5.
    float t = vertical ? (p.y - rect.y - rect.h * s / 2) / (rect.h * (1 - s))
                       : (p.x - rect.x - rect.w * s / 2) / (rect.w * (1 - s));
    SetValue(t);
}

// Scroll range: how far the content may move along the axis (content larger than the view).
static float ScrollRange(const ScrollRect& sr, RectTransform*& rt) {
    // Also hands back the content's RectTransform, null when there is no content or it has none;
    // callers test it before moving anything. With both axes on, the vertical one is measured.
    // Content 1500 tall in a view of 600 gives 900.
    GameObject* c = sr.content.Get();
    rt = c ? c->GetComponent<RectTransform>() : nullptr;
    if (!rt) return 0;
    Rect view = ScreenRectOf(&sr), cr = rt->ScreenRect();
    return sr.vertical ? std::max(0.0f, cr.h - view.h) : std::max(0.0f, cr.w - view.w);
}

float ScrollRect::NormalizedPosition() const {
    RectTransform* rt;
    float range = ScrollRange(*this, rt);
    // Content that fits has nowhere to go and counts as being at the start, which also avoids a
    // division by zero.
    if (!rt || range <= 0) return 0;
    // Content moves up (negative y) or left (negative x) as the list scrolls on.
    float off = vertical ? -rt->anchoredPosition.y : -rt->anchoredPosition.x;
    // With a range of 900, an offset of 225 gives 0.25.
    return Clamp01(off / range);
}

void ScrollRect::SetNormalizedPosition(float t) {
    RectTransform* rt;
    float range = ScrollRange(*this, rt);
    if (!rt) return;
    t = Clamp01(t);
    if (vertical)
        rt->anchoredPosition.y = -range * t;
    else
        rt->anchoredPosition.x = -range * t;
}

// Both starting points are kept because PointerDrag works from the total movement, not from step
// to step. After overshooting an end, the content therefore moves again only once the finger is
// back at the matching place.
void ScrollRect::PointerDown(Vec2 p) {
    pressed = true;
    dragStart_ = p;
    RectTransform* rt = content ? content->GetComponent<RectTransform>() : nullptr;
    contentStart_ = rt ? rt->anchoredPosition : Vec2{};
}

void ScrollRect::PointerDrag(Vec2 p) {
    RectTransform* rt;
    float range = ScrollRange(*this, rt);
    if (!rt) return;
    Vec2 d = p - dragStart_;
    // The content may sit between -range (scrolled to the end) and 0 (the start). Starting at
    // -200, a pull of 250 down stops at 0.
    if (vertical) rt->anchoredPosition.y = Clamp(contentStart_.y + d.y, -range, 0);
    if (horizontal) rt->anchoredPosition.x = Clamp(contentStart_.x + d.x, -range, 0);
}

void ScrollRect::Update() {
    Input& in = Input::Get();
    const float steps = in.MouseWheel();
    // The wheel acts only on a list under the pointer, so other lists on the screen stay put.
    if (steps == 0 || !ScreenRectOf(this).Contains(in.WheelPosition())) return;
    RectTransform* rt;
    float range = ScrollRange(*this, rt);
    if (!rt) return;
    // Wheel up shows what lies above (or to the left).
    if (vertical)
        rt->anchoredPosition.y = Clamp(rt->anchoredPosition.y + steps * wheelStep, -range, 0);
    else if (horizontal)
        rt->anchoredPosition.x = Clamp(rt->anchoredPosition.x + steps * wheelStep, -range, 0);
}

void ScrollRect::LateUpdate() {
    // Keep the scroll bar and the list in step, whichever the player moved.
    Scrollbar* sb = scrollbar.Get();
    if (!sb) return;
    RectTransform* rt;
    float range = ScrollRange(*this, rt);
    // With nothing to scroll both are left alone, and the division below never sees a zero range.
    if (!rt || range <= 0) return;
    // While the bar is held it leads and the list follows; otherwise the list leads.
    if (sb->pressed) {
        if (vertical)
            rt->anchoredPosition.y = -range * sb->value;
        else
            rt->anchoredPosition.x = -range * sb->value;
    } else {
        float off = vertical ? -rt->anchoredPosition.y : -rt->anchoredPosition.x;
        // Notification is off because this only mirrors the list and is no choice of the player's.
        sb->SetValue(off / range, false);
    }
}

// --- joystick ------------------------------------------------------------------------------------

Vec2 Joystick::Raw() const {
    Input& in = Input::Get();
    // An override comes before a touch, and a touch before the keys.
    if (auto o = in.StickOverride()) return *o;
    if (pressed) return input_;
    // Keyboard: arrows or WASD.
    float h = 0, v = 0;
    // Opposite keys cancel out. Two keys held diagonally give (1, 1), which is longer than a full
    // push of the stick.
    if (in.GetKey("Left") || in.GetKey("A")) h -= 1;
    if (in.GetKey("Right") || in.GetKey("D")) h += 1;
    if (in.GetKey("Up") || in.GetKey("W")) v += 1;
    if (in.GetKey("Down") || in.GetKey("S")) v -= 1;
    return {h, v};
}

// With a dead zone of 0.2, an input of 0.1 gives 0 and 0.3 stays 0.3, as the rest is not rescaled;
// with snap on, 0.3 becomes 1.
static float ShapeAxis(float a, float dead, bool snap) {
    if (std::fabs(a) < dead) return 0;
    if (snap) return a > 0 ? 1.0f : (a < 0 ? -1.0f : 0.0f);
    return Clamp(a, -1, 1);
}

// A stick override is honoured even while the joystick is hidden or disabled; without one, an
// inactive joystick reads 0 whatever keys are held.
float Joystick::Horizontal() const {
    return isActiveAndEnabled() || Input::Get().StickOverride() ? ShapeAxis(Raw().x, deadZone, snapX) : 0;
}
float Joystick::Vertical() const {
    return isActiveAndEnabled() || Input::Get().StickOverride() ? ShapeAxis(Raw().y, deadZone, snapY) : 0;
}

void Joystick::PointerDown(Vec2 p) {
    pressed = true;
    PointerDrag(p);
}

void Joystick::PointerDrag(Vec2 p) {
    Rect r = ScreenRectOf(this);
    // The floor of 1 keeps a joystick without size from dividing by zero.
    float radius = std::max(1.0f, std::min(r.w, r.h) / 2 * handleRange);
    Vec2 c{r.x + r.w / 2, r.y + r.h / 2};
    Vec2 d{(p.x - c.x) / radius, -(p.y - c.y) / radius};  // screen y is down, the stick's up is +
    // Beyond the circle only the direction counts. With a radius of 100, a finger 50 right of and
    // 50 above the centre gives (0.5, 0.5), and one 150 to the right gives (1, 0).
    if (d.Length() > 1) d = d.Normalized();
    input_ = d;
}

void Joystick::PointerUp(Vec2, bool) {
    pressed = false;
    input_ = {};  // snaps back
}

void Joystick::Draw(Renderer& r, const Rect& rect) {
    float d = std::min(rect.w, rect.h);
    Vec2 c{rect.x + rect.w / 2, rect.y + rect.h / 2};
    BoxStyle base;
    base.fill = baseColor;
    base.cornerRadius = d / 2;
    base.outline = {1, 1, 1, 0.5f};
    base.outlineWidth = 4;
    r.DrawBox({c.x - d / 2, c.y - d / 2, d, d}, base);
    // Drawn from Raw rather than from the touch, so the knob also moves with the keys or an
    // override.
    Vec2 raw = Raw();
    // Keeps the knob within its circle on keyboard diagonals.
    if (raw.Length() > 1) raw = raw.Normalized();
    float k = d * 0.45f;
    // The y part is subtracted because up is positive for the stick but negative on the screen.
    // With a diameter of 200, a handleRange of 1 and a full push right, the knob sits 60 pixels
    // from the centre.
    Vec2 kc{c.x + raw.x * d / 2 * handleRange * 0.6f, c.y - raw.y * d / 2 * handleRange * 0.6f};
    BoxStyle knob;
    knob.fill = knobColor;
    knob.gradient = true;
    knob.fillBottom = Mul(knobColor, {0.7f, 0.7f, 0.7f, 1});
    knob.cornerRadius = k / 2;
    r.DrawBox({kc.x - k / 2, kc.y - k / 2, k, k}, knob);
}

// --- the system --------------------------------------------------------------------------------------

UiSystem& UiSystem::Get() {
    static UiSystem s;
    return s;
}

namespace {

// One object of the paint list; clip has a meaning only when clipped is true.
struct Visit {
    GameObject* obj;
    Rect clip;
    bool clipped;
};

// Interface objects in painter's order with their clip rectangles.
std::vector<Visit> PaintOrder() {
    std::vector<std::pair<int, GameObject*>> canvases;
    for (auto& o : Engine::Get().objects()) {
        if (!o->activeInHierarchy() || o->IsDestroying()) continue;
        if (auto* cv = o->GetComponent<Canvas>(); cv && cv->enabled()) {
            // Nested canvases draw with their parent.
            bool nested = false;
            for (GameObject* p = o->parent(); p; p = p->parent())
                if (p->GetComponent<Canvas>()) nested = true;
            // A nested canvas is reached by the walk from its outermost one, so its own
            // sortingOrder plays no part.
            if (!nested) canvases.push_back({cv->sortingOrder, o.get()});
        }
    }
    // The sort is stable, so canvases of equal order keep the engine's object order instead of
    // swapping between frames.
    std::stable_sort(canvases.begin(), canvases.end(), [](auto& a, auto& b) { return a.first < b.first; });
    std::vector<Visit> out;
    // A parent is listed before its children, so they are painted over it, and later siblings over
    // earlier ones. An inactive or dying object takes its whole subtree out.
    std::function<void(GameObject*, Rect, bool)> walk = [&](GameObject* o, Rect clip, bool clipped) {
        if (!o->activeInHierarchy() || o->IsDestroying()) return;
        out.push_back({o, clip, clipped});
        // The list's own object was added before its clip is set, so the clip binds only what lies
        // inside it.
        if (auto* sr = o->GetComponent<ScrollRect>(); sr && sr->enabled()) {
            Rect r = ScreenRectOf(sr);
            if (clipped) {
                float x0 = std::max(r.x, clip.x), y0 = std::max(r.y, clip.y);
                float x1 = std::min(r.x + r.w, clip.x + clip.w), y1 = std::min(r.y + r.h, clip.y + clip.h);
                // Nested lists show only what both let through: views spanning y 0 to 600 and 500
                // to 800 leave 500 to 600. Views that do not meet give an empty size, not a
                // negative one.
                r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
            }
            clip = r;
            clipped = true;
        }
        for (size_t i = 0; i < o->childCount(); ++i) walk(o->GetChild(i), clip, clipped);
    };
    for (auto& [order, root] : canvases) walk(root, {}, false);
    return out;
}

}  // namespace

void UiSystem::Draw(Renderer& r) {
    bool clipOn = false;
    for (auto& v : PaintOrder()) {
        if (v.clipped) {
            r.SetClip(&v.clip);
            clipOn = true;
        } else if (clipOn) {
            // The clip stays set in the renderer until changed, so the first unclipped object
            // after a list must clear it.
            r.SetClip(nullptr);
            clipOn = false;
        }
        for (auto& c : v.obj->components()) {
            if (!c->isActiveAndEnabled()) continue;
            if (auto* d = dynamic_cast<UiDrawable*>(c.get())) d->Draw(r, ScreenRectOf(c.get()));
        }
    }
    // If the last object was clipped, the clip would otherwise carry over to whatever is drawn
    // next.
    if (clipOn) r.SetClip(nullptr);
}

Selectable* UiSystem::HitTest(Vec2 p) const {
    auto order = PaintOrder();
    for (auto it = order.rbegin(); it != order.rend(); ++it) {
        GameObject* o = it->obj;
        // Parts of a list scrolled out of view cannot be touched, although they still have a
        // rectangle there.
        if (it->clipped && !it->clip.Contains(p)) continue;
        bool hit = false;
        for (auto& c : o->components()) {
            if (!c->isActiveAndEnabled()) continue;
            auto* d = dynamic_cast<UiDrawable*>(c.get());
            auto* s = dynamic_cast<Selectable*>(c.get());
            // A picture that blocks the pointer counts as a hit without being a control, so a
            // panel shields the buttons beneath it.
            if ((d && d->BlocksPointer()) || (s && s->AcceptsTap()))
                if (ScreenRectOf(c.get()).Contains(p)) hit = true;
        }
        if (!hit) continue;
        // The top-most hit decides; the control is it or the nearest control above it.
        for (GameObject* a = o; a; a = a->parent())
            for (auto& c : a->components())
                if (auto* s = dynamic_cast<Selectable*>(c.get()); s && s->isActiveAndEnabled())
                    return s->AcceptsTap() || dynamic_cast<ScrollRect*>(s) ? s : nullptr;
        // The search ends here even without a control. A disabled button also gives null rather
        // than passing the touch on to what lies behind; a scroll list is returned whether or not
        // it accepts taps, so that it can be dragged.
        return nullptr;
    }
    return nullptr;
}

void UiSystem::ProcessInput() {
    Input& in = Input::Get();
    for (const Touch& t : in.Touches()) {
        auto cap =
            std::find_if(captures_.begin(), captures_.end(), [&](auto& c) { return c.touchId == t.id; });
        // A touch that begins on no control is not captured, and its later phases are ignored even
        // if it slides onto one.
        if (t.phase == TouchPhase::Began) {
            if (Selectable* s = HitTest(t.position)) {
                s->PointerDown(t.position);
                captures_.push_back({t.id, s, t.position});
            }
        } else if (cap != captures_.end()) {
            Selectable* s = cap->control.Get();
            // The control may vanish or be switched off mid-touch, by a handler for example. The
            // capture is then dropped without PointerUp, and pressed is cleared by hand so the
            // control does not come back looking held.
            if (!s || !s->isActiveAndEnabled()) {
                if (s) s->pressed = false;
                captures_.erase(cap);
                continue;
            }
            if (t.phase == TouchPhase::Moved && !dynamic_cast<ScrollRect*>(s)) {
                // A drag that starts on a control of a scroll list scrolls the list.
                ScrollRect* list = nullptr;
                // The nearest active list around the control is the one that may take over.
                for (GameObject* a = s->gameObject()->parent(); a && !list; a = a->parent())
                    if (auto* sr = a->GetComponent<ScrollRect>(); sr && sr->isActiveAndEnabled()) list = sr;
                // Short movements stay with the control, so a slightly shaky tap still works. With
                // a threshold of 20, a touch from (100, 100) to (100, 125) goes to the list. The
                // control gets no PointerUp, so it does not act.
                if (list && (t.position - cap->start).Length() >= list->dragThreshold) {
                    s->pressed = false;
                    // Started from the original touch point, so the list catches up with the
                    // movement made before the threshold.
                    list->PointerDown(cap->start);
                    cap->control = list;
                    s = list;
                }
            }
            // Comes after the hand-over, so the new owner receives this same movement.
            if (t.phase == TouchPhase::Moved) s->PointerDrag(t.position);
            if (t.phase == TouchPhase::Ended) {
                bool inside = ScreenRectOf(s).Contains(t.position);
                // Erased before PointerUp, so whatever that call sets off finds the touch already
                // released; cap must not be used afterwards.
                captures_.erase(cap);
                s->PointerUp(t.position, inside);
            }
        }
    }
}

// --- registration --------------------------------------------------------------------------------

LS_COMPONENT(RectTransform) {
    LS_FIELDS(RectTransform, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta);
    // Shorthands: "anchor" sets both anchors; "stretch" fills the parent with a margin.
    t.Field("anchor", std::function<void(RectTransform&, const Json&, LoadContext&)>(
                          [](RectTransform& r, const Json& j, LoadContext& ctx) {
                              FieldCodec<Vec2>::Read(j, r.anchorMin, ctx);
                              r.anchorMax = r.anchorMin;
                          }));
    // A margin of 20 on a 1920 x 1080 parent gives a size of 1880 x 1040. The margin is equal on
    // opposite sides only with the pivot at 0.5, since the pivot decides which side the missing
    // size is taken from.
    t.Field("stretch", std::function<void(RectTransform&, const Json&, LoadContext&)>(
                           [](RectTransform& r, const Json& j, LoadContext& ctx) {
                               float margin = 0;
                               FieldCodec<float>::Read(j, margin, ctx);
                               r.anchorMin = {0, 0};
                               r.anchorMax = {1, 1};
                               r.sizeDelta = {-2 * margin, -2 * margin};
                               r.anchoredPosition = {0, 0};
                           }));
}
LS_COMPONENT(Canvas) {
    LS_FIELDS(Canvas, sortingOrder);
}
// Registered as "Image", not under the class name.
LS_COMPONENT_NAMED(UiImage, "Image") {
    LS_FIELDS(UiImage, color, sprite, boxBehindSprite, gradientBottom, cornerRadius, outlineColor,
              outlineWidth, fillMethod, fillAmount, raycastTarget);
    t.Field("sprite", &UiImage::sprite, NameKind::Sprite);
}
LS_COMPONENT(Text) {
    LS_FIELDS(Text, text, color, fontSize, alignment, wrap, shadowColor);
    t.Field("font", &Text::font, NameKind::Font);
}
LS_COMPONENT(Button) {
    LS_FIELDS(Button, interactable, onClick);
}
LS_COMPONENT(Toggle) {
    LS_FIELDS(Toggle, interactable, isOn, graphic, onValueChanged);
}
LS_COMPONENT(Slider) {
    LS_FIELDS(Slider, interactable, minValue, maxValue, value, wholeNumbers, direction, backgroundColor,
              fillColor, lowColor, useGradient, cornerRadius, outlineColor, outlineWidth, showHandle,
              onValueChanged);
}
// Unlike Button, Toggle and Slider, this control and the two below register no interactable field.
LS_COMPONENT(Scrollbar) {
    LS_FIELDS(Scrollbar, value, size, vertical, trackColor, handleColor, onValueChanged);
}
LS_COMPONENT(ScrollRect) {
    LS_FIELDS(ScrollRect, content, scrollbar, horizontal, vertical, wheelStep, dragThreshold);
}
LS_COMPONENT(Joystick) {
    LS_FIELDS(Joystick, handleRange, deadZone, snapX, snapY, baseColor, knobColor);
}

}  // namespace ls
