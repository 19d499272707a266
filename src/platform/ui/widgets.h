#pragma once
// The interface widgets: panels and images, texts, buttons, toggles, sliders (also health and
// progress bars), scroll bars and scroll lists, and the on-screen joystick. Each sits on an
// object with a RectTransform under a Canvas; drawing order is scene order (later on top),
// canvases by sortingOrder. Pointer hits go to the top-most control under the pointer; hidden
// or inactive controls take no input.
#include <string>
#include <vector>

#include "platform/core/binding.h"
#include "platform/core/ui_control.h"
#include "platform/render/renderer.h"
#include "platform/ui/rect_transform.h"

namespace ls {

/// Marks the root of an interface tree.
class Canvas : public Component {
  public:
    int sortingOrder = 0;
};

/// Anything the interface draws (mixed into components).
class UiDrawable {
  public:
    virtual ~UiDrawable() = default;
    /// Draws into rect (reference pixels); called in painter's order.
    virtual void Draw(Renderer& r, const Rect& rect) = 0;
    /// Whether a pointer over it stops there (it hides controls below).
    virtual bool BlocksPointer() const { return false; }
};

/// The rectangle of a component's object (its RectTransform, or the whole screen).
Rect ScreenRectOf(const Component* c);

/// A panel or picture: a (rounded, outlined, gradient) box and/or a shape-art sprite. Filled
/// images show only fillAmount of themselves (bars, cooldown dials).
class UiImage : public Component, public UiDrawable {
  public:
    Color color = Color::White();
    std::string sprite;                     ///< shape-art name; empty: a plain box in `color`
    bool boxBehindSprite = false;           ///< with a sprite: also draw the box (a framed icon)
    Color gradientBottom = Color::Clear();  ///< alpha > 0: vertical gradient from `color`
    float cornerRadius = 0;
    Color outlineColor = Color::Clear();
    float outlineWidth = 0;
    int fillMethod = 0;  ///< 0 whole, 1 horizontal from the left, 2 vertical from the bottom
    float fillAmount = 1;
    bool raycastTarget = true;
    void Draw(Renderer& r, const Rect& rect) override;
    bool BlocksPointer() const override { return raycastTarget && color.a > 0.01f; }
};

/// A text in a font by name; the localization layer swaps fonts per language.
class Text : public Component, public UiDrawable {
  public:
    std::string text;
    Color color = Color::White();
    std::string font = "Default";
    float fontSize = 36;
    std::string alignment =
        "center";  ///< topleft, top, topright, left, center, right, bottomleft, bottom, bottomright
    bool wrap = true;
    Color shadowColor = Color::Clear();  ///< alpha > 0: a drop shadow for legibility
    void SetText(const std::string& t) { text = t; }
    void Draw(Renderer& r, const Rect& rect) override;
    /// Alignment from its name; unknown names centre.
    static TextAlign ParseAlign(const std::string& name);
};

/// Base of the pressable controls: press feedback and the pointer's press, drag and release.
class Selectable : public UiControl {
  public:
    bool interactable = true;
    bool pressed = false;  ///< a pointer is down on it; the Image on its object darkens
    bool AcceptsTap() const override { return interactable && isActiveAndEnabled(); }
    virtual void PointerDown(Vec2) { pressed = true; }
    virtual void PointerDrag(Vec2) {}
    /// The pointer came up; `inside` when over the control: a click.
    virtual void PointerUp(Vec2 p, bool inside) {
        pressed = false;
        if (inside) Click(p);
    }
    virtual void Click(Vec2) {}
    void Tap() override;
};

class Button : public Selectable {
  public:
    std::vector<Binding> onClick;
    void Click(Vec2) override { InvokeAll(onClick); }
    bool CallsOperation(const std::string& op) const override { return AnyCalls(onClick, op); }
};

class Toggle : public Selectable {
  public:
    bool isOn = true;
    Handle<GameObject> graphic;           ///< shown while on (the check mark)
    std::vector<Binding> onValueChanged;  ///< called with isOn when a binding has no arg
    void Awake() override { Refresh(); }
    void SetIsOn(bool on, bool notify = true);
    void Click(Vec2) override { SetIsOn(!isOn); }
    bool CallsOperation(const std::string& op) const override { return AnyCalls(onValueChanged, op); }

  private:
    void Refresh();
};

/// A slider, a progress bar or a health bar. With useGradient the fill colour runs from
/// lowColor (value at min) to fillColor (value at max).
class Slider : public Selectable, public UiDrawable {
  public:
    float minValue = 0, maxValue = 1, value = 1;
    bool wholeNumbers = false;
    int direction = 0;  ///< 0 left to right, 1 right to left, 2 bottom to top, 3 top to bottom
    Color backgroundColor{0.1f, 0.1f, 0.1f, 0.8f};
    Color fillColor{0.2f, 0.85f, 0.25f, 1};
    Color lowColor{0.9f, 0.15f, 0.1f, 1};
    bool useGradient = false;
    float cornerRadius = 6;
    Color outlineColor{0, 0, 0, 0.9f};
    float outlineWidth = 2;
    bool showHandle = false;
    std::vector<Binding> onValueChanged;  ///< called with the value when a binding has no arg

    void SetValue(float v, bool notify = true);
    float normalizedValue() const;
    /// The fill's colour at the current value.
    Color CurrentFillColor() const;
    void Draw(Renderer& r, const Rect& rect) override;
    bool BlocksPointer() const override { return true; }
    void PointerDown(Vec2 p) override;
    void PointerDrag(Vec2 p) override;
    void PointerUp(Vec2, bool) override { pressed = false; }
    bool AcceptsTap() const override { return interactable && showHandle && isActiveAndEnabled(); }
    void Tap() override {}
    bool CallsOperation(const std::string& op) const override { return AnyCalls(onValueChanged, op); }
};

/// A scroll bar: value 0..1 along the track, size the handle's share of it.
class Scrollbar : public Selectable, public UiDrawable {
  public:
    float value = 0, size = 0.2f;
    bool vertical = true;
    Color trackColor{0, 0, 0, 0.35f};
    Color handleColor{1, 1, 1, 0.8f};
    std::vector<Binding> onValueChanged;
    void SetValue(float v, bool notify = true);
    void Draw(Renderer& r, const Rect& rect) override;
    bool BlocksPointer() const override { return true; }
    void PointerDown(Vec2 p) override { pressed = true, PointerDrag(p); }
    void PointerDrag(Vec2 p) override;
    void PointerUp(Vec2, bool) override { pressed = false; }
    void Tap() override {}
    bool CallsOperation(const std::string& op) const override { return AnyCalls(onValueChanged, op); }
};

/// A scroll list: dragging inside it moves `content` (a child with a RectTransform); drawing of
/// its children is clipped to its rectangle. An optional scroll bar follows and steers it. The
/// mouse wheel over it scrolls `wheelStep` pixels a step; a drag that starts on a control inside
/// it scrolls the list once it has moved `dragThreshold` pixels (the control's press is dropped).
class ScrollRect : public Selectable {
  public:
    Handle<GameObject> content;
    Handle<Scrollbar> scrollbar;
    bool horizontal = false, vertical = true;
    float wheelStep = 120;
    float dragThreshold = 16;
    /// 0..1 of the scroll range along the scrolling axis.
    float NormalizedPosition() const;
    void SetNormalizedPosition(float t);
    void PointerDown(Vec2 p) override;
    void PointerDrag(Vec2 p) override;
    void PointerUp(Vec2, bool) override { pressed = false; }
    void Update() override;
    void LateUpdate() override;
    void Tap() override {}
    bool CallsOperation(const std::string&) const override { return false; }

  private:
    Vec2 dragStart_, contentStart_;
};

/// The on-screen joystick: a fixed base; the knob follows the pointer that went down on it and
/// snaps back on release. Axes -1..1. In a window the arrow keys and WASD steer it too, and
/// scripted `stick H V` lines override it.
class Joystick : public Selectable, public UiDrawable {
  public:
    float handleRange = 1;              ///< knob travel as a share of the base radius
    float deadZone = 0;                 ///< below this the axes read 0
    bool snapX = false, snapY = false;  ///< snap an axis to -1, 0 or 1
    Color baseColor{1, 1, 1, 0.25f};
    Color knobColor{1, 1, 1, 0.7f};
    float Horizontal() const;
    float Vertical() const;
    Vec2 Direction() const { return {Horizontal(), Vertical()}; }
    void Draw(Renderer& r, const Rect& rect) override;
    bool BlocksPointer() const override { return true; }
    void PointerDown(Vec2 p) override;
    void PointerDrag(Vec2 p) override;
    void PointerUp(Vec2, bool) override;
    void Tap() override {}
    bool CallsOperation(const std::string&) const override { return false; }
    void OnDisable() override {
        input_ = {};
        pressed = false;
    }

  private:
    Vec2 Raw() const;
    Vec2 input_;  // knob offset, each axis -1..1
};

/// Routes pointers to controls and draws the interface. Installed once by the program.
class UiSystem {
  public:
    static UiSystem& Get();
    /// Reads this frame's touches (Input) and delivers press, drag and release to controls.
    void ProcessInput();
    /// Draws every canvas of the running scene in order.
    void Draw(Renderer& r);
    /// The top-most control under a reference-pixel point, or null.
    Selectable* HitTest(Vec2 p) const;
    /// Forget pointer captures (scene switch).
    void Reset() { captures_.clear(); }

  private:
    struct Capture {
        int touchId;
        Handle<Selectable> control;
        Vec2 start;  // where the pointer went down
    };
    std::vector<Capture> captures_;
};

}  // namespace ls
