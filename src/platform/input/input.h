#pragma once
// Per-frame input: keys by name, the mouse, and touches. The mouse's left button acts as touch 0,
// so desktop and phone code read one list of touches. Fed from SDL events in a window, or by the
// Inject* calls (scripted input, the autoplay bot) in headless runs; both end in the same state.
//
// Frame contract: BeginFrame() once at the start of each frame, then the frame's events
// (HandleSdlEvent / Inject*), then game code reads. Single game thread.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/core/math.h"

union SDL_Event;

namespace ls {

enum class TouchPhase { Began, Moved, Stationary, Ended };

/// One finger (or the mouse, id 0) on the screen.
struct Touch {
    int id = 0;     ///< 0 is the mouse; SDL fingers get 1, 2, ... (smallest free id)
    Vec2 position;  ///< reference UI pixels (1920x1080, top-left origin)
    Vec2 delta;     ///< movement since the previous frame, reference pixels
    TouchPhase phase = TouchPhase::Began;
};

class Input {
  public:
    /// Maps a point in window pixels to reference UI pixels.
    using PixelMapping = std::function<Vec2(Vec2 windowPixels)>;

    /// The program's input state.
    static Input& Get();

    /// A fresh, separate state (tests make their own).
    Input();

    /// True when `name` is a key name GetKey and friends understand ("Escape", "E", "F12", ...).
    /// Names are exact and case-sensitive.
    static bool IsKeyName(const std::string& name);
    /// Every key name, in table order.
    static std::vector<std::string> KeyNames();

    /// Starts a frame: clears this-frame press and release flags, drops touches that ended in the
    /// previous frame, turns began/moved touches into stationary ones.
    void BeginFrame();
    /// Forgets everything (held keys, touches, mouse buttons, stick and fire overrides).
    void Reset();
    /// Translates one SDL key, mouse, finger or window-focus event. Other events are ignored.
    void HandleSdlEvent(const SDL_Event& event);

    /// True while the key is held. An unknown name logs one warning and reads false.
    bool GetKey(const std::string& name) const;
    /// True in the frame the key went down.
    bool GetKeyDown(const std::string& name) const;
    /// True in the frame the key went up.
    bool GetKeyUp(const std::string& name) const;

    /// Mouse position in window pixels.
    Vec2 MousePosition() const { return m_mouse; }
    /// Mouse position in reference UI pixels.
    Vec2 MouseReferencePosition() const { return WindowToReference(m_mouse); }
    /// Mouse buttons: 0 left, 1 right, 2 middle. Held / went down this frame / went up this frame.
    bool GetMouseButton(int button) const;
    bool GetMouseButtonDown(int button) const;
    bool GetMouseButtonUp(int button) const;
    /// Mouse wheel steps turned this frame: positive away from the player (scroll up), negative
    /// towards (scroll down).
    float MouseWheel() const { return m_wheel; }
    /// Where this frame's wheel turns happened, reference pixels (the mouse, unless injected).
    Vec2 WheelPosition() const { return m_wheelAt ? *m_wheelAt : MouseReferencePosition(); }

    /// Touches of this frame, in the order they began. Ended touches stay for the frame they end in.
    const std::vector<Touch>& Touches() const { return m_touches; }
    /// Number of touches of this frame (ended ones included).
    int TouchCount() const { return static_cast<int>(m_touches.size()); }
    /// The touch with `id`, or nullptr. The pointer is valid until the next event or BeginFrame.
    const Touch* FindTouch(int id) const;

    /// Window pixels -> reference UI pixels (the renderer sets it; identity by default).
    void SetWindowToReference(PixelMapping mapping);
    /// Size of the window in pixels, which turns SDL's 0..1 finger coordinates into window pixels
    /// (1920x1080 by default).
    void SetWindowSize(int width, int height);
    /// Applies the window-to-reference mapping.
    Vec2 WindowToReference(Vec2 windowPixels) const;

    /// Presses or releases a key as if typed. An unknown name logs one warning and is ignored.
    void InjectKey(const std::string& name, bool down);
    /// Drives touch `id` directly, position in reference pixels. Began starts (or restarts) it;
    /// Moved and Stationary update it (starting it when missing); Ended lifts it.
    void InjectTouch(int id, Vec2 referencePosition, TouchPhase phase);
    /// Turns the mouse wheel by `steps` in this frame (see MouseWheel) over a reference-pixel point.
    void InjectWheel(float steps, Vec2 referencePosition) {
        m_wheel += steps;
        m_wheelAt = referencePosition;
    }
    /// Overrides the on-screen joystick with axes h, v (each clamped to -1..1) until cleared.
    void InjectStick(float h, float v);
    /// Ends the joystick override; the widget reads real touches again.
    void ClearStick() { m_stick.reset(); }
    /// The joystick override, when one is set; the joystick widget reports it instead of touches.
    std::optional<Vec2> StickOverride() const { return m_stick; }
    /// Presses or releases the virtual attack button.
    void InjectFire(bool down);
    /// Virtual attack button: held / went down this frame / went up this frame.
    bool GetFire() const { return m_fire.held; }
    bool GetFireDown() const { return m_fire.down; }
    bool GetFireUp() const { return m_fire.up; }

  private:
    struct ButtonState {
        bool held = false, down = false, up = false;
        void Press();
        void Release();
    };
    const ButtonState* Key(const std::string& name) const;
    void SetKey(int index, bool down);
    void TouchBegin(int id, Vec2 pos);
    void TouchMove(int id, Vec2 pos);
    void TouchEnd(int id, Vec2 pos);
    Touch* FindMutable(int id);
    int FingerId(int64_t device, int64_t finger, bool create);
    void ReleaseAll();

    std::vector<ButtonState> m_keys;
    ButtonState m_mouseButtons[3];
    ButtonState m_fire;
    Vec2 m_mouse;
    float m_wheel = 0;
    std::optional<Vec2> m_wheelAt;
    std::vector<Touch> m_touches;
    std::set<int> m_endPending;  // lifted in the frame they began: reported as ended next frame
    std::map<std::pair<int64_t, int64_t>, int> m_fingerIds;
    std::optional<Vec2> m_stick;
    PixelMapping m_toReference;
    int m_windowW = 1920, m_windowH = 1080;
};

}  // namespace ls
