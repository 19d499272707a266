/*
 * Drives the input state with hand-made SDL events and injected input, then reads it back as game
 * code would. BeginFrame drops the edges of the frame before, moves touches on to their next phase
 * and removes finished ones; events and injections then change the state, and the getters show the
 * result. Held keys, buttons and touches outlast BeginFrame, while down and up edges do not. Where
 * these tests depend on the frame, the order of those calls is what they check.
 */
#include "platform/input/input.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>
#include <gtest/gtest.h>

namespace ls {
namespace {

// The key symbol follows the keyboard layout and the scancode is the physical position. They are
// passed separately so that a test can make them disagree.
SDL_Event KeyEvent(bool down, SDL_Keycode sym, SDL_Scancode sc, bool repeat = false) {
    SDL_Event e{};
    e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
    e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
    e.key.repeat = repeat ? 1 : 0;
    e.key.keysym.sym = sym;
    e.key.keysym.scancode = sc;
    return e;
}

// A "which" of 0 stands for a real mouse here; SDL_TOUCH_MOUSEID marks motion that SDL made up
// from a finger.
SDL_Event MouseMotion(int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.which = which;
    e.motion.x = x;
    e.motion.y = y;
    return e;
}

SDL_Event MouseButton(bool down, Uint8 button, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
    return e;
}

// SDL gives finger positions as fractions of the window from 0 to 1, not as pixels. The default
// device only has to differ from SDL_MOUSE_TOUCHID, which marks touches made from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID device = 5) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = device;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
}

// Holding the three answers together lets one comparison check them all, so a wrong extra edge
// cannot slip by.
struct KeyFlags {
    bool down, held, up;
    bool operator==(const KeyFlags&) const = default;
};
KeyFlags Flags(const Input& in, const std::string& name) {
    return {in.GetKeyDown(name), in.GetKey(name), in.GetKeyUp(name)};
}
// GoogleTest finds this by argument-dependent lookup when a comparison fails, so it has to stay in
// the same namespace as KeyFlags.
std::ostream& operator<<(std::ostream& os, const KeyFlags& f) {
    return os << "{down " << f.down << ", held " << f.held << ", up " << f.up << "}";
}

// The tutorial: one frame is BeginFrame, then the frame's events, then reads.
TEST(Input, KeyDownHeldUpAcrossFrames) {
    Input in;
    in.BeginFrame();
    in.HandleSdlEvent(KeyEvent(true, SDLK_e, SDL_SCANCODE_E));
    EXPECT_EQ(Flags(in, "E"), (KeyFlags{true, true, false}));

    in.BeginFrame();
    in.HandleSdlEvent(KeyEvent(true, SDLK_e, SDL_SCANCODE_E, /*repeat=*/true));  // auto-repeat
    EXPECT_EQ(Flags(in, "E"), (KeyFlags{false, true, false}));

    in.BeginFrame();
    in.HandleSdlEvent(KeyEvent(false, SDLK_e, SDL_SCANCODE_E));
    EXPECT_EQ(Flags(in, "E"), (KeyFlags{false, false, true}));

    // The up edge lasts one frame, just like the down edge.
    in.BeginFrame();
    EXPECT_EQ(Flags(in, "E"), (KeyFlags{false, false, false}));

    // Pressed and released inside one frame: both edges are seen.
    in.HandleSdlEvent(KeyEvent(true, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
    in.HandleSdlEvent(KeyEvent(false, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE));
    EXPECT_EQ(Flags(in, "Escape"), (KeyFlags{true, false, true}));
    EXPECT_FALSE(in.GetKey("escape"));  // names are exact
}

TEST(Input, KeyNamesFollowLayoutThenPhysicalKey) {
    struct Case {
        SDL_Keycode sym;
        SDL_Scancode sc;
        const char* name;
    };
    // Where the symbol has a known name it wins; otherwise the scancode decides. In the last case
    // 0x0443 has no name of its own, so the E position gives "E".
    const Case cases[] = {
        {SDLK_a, SDL_SCANCODE_A, "A"},
        {SDLK_d, SDL_SCANCODE_D, "D"},
        {SDLK_RETURN, SDL_SCANCODE_RETURN, "Return"},
        {SDLK_SPACE, SDL_SCANCODE_SPACE, "Space"},
        {SDLK_LEFT, SDL_SCANCODE_LEFT, "Left"},
        {SDLK_DOWN, SDL_SCANCODE_DOWN, "Down"},
        {SDLK_F12, SDL_SCANCODE_F12, "F12"},
        {SDLK_0, SDL_SCANCODE_0, "0"},
        {SDLK_1, SDL_SCANCODE_1, "1"},
        {SDLK_KP_0, SDL_SCANCODE_KP_0, "Keypad0"},
        {SDLK_a, SDL_SCANCODE_Q, "A"},  // a French layout: the A symbol wins
        {0x0443, SDL_SCANCODE_E, "E"},  // a Cyrillic letter on the E key: physical key
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for each case, so no key is still held from the one before. It accepts
        // events before any BeginFrame.
        Input in;
        in.HandleSdlEvent(KeyEvent(true, c.sym, c.sc));
        EXPECT_TRUE(in.GetKeyDown(c.name));
        EXPECT_TRUE(Input::IsKeyName(c.name));
    }
    EXPECT_FALSE(Input::IsKeyName("Enter"));
    EXPECT_FALSE(Input().GetKey("NoSuchKey"));  // warns once, reads false
}

TEST(Input, InjectedKeysAndFireFollowTheSameFrameRules) {
    Input in;
    // Injection goes through the same edge logic as real events, so the down edge is visible at
    // once and is gone after the next BeginFrame.
    in.InjectKey("W", true);
    in.InjectFire(true);
    EXPECT_EQ(Flags(in, "W"), (KeyFlags{true, true, false}));
    EXPECT_TRUE(in.GetFireDown() && in.GetFire());
    in.BeginFrame();
    EXPECT_EQ(Flags(in, "W"), (KeyFlags{false, true, false}));
    EXPECT_TRUE(!in.GetFireDown() && in.GetFire());
    in.InjectKey("W", false);
    in.InjectFire(false);
    EXPECT_EQ(Flags(in, "W"), (KeyFlags{false, false, true}));
    EXPECT_TRUE(in.GetFireUp() && !in.GetFire());
    in.InjectKey("W", false);  // releasing twice is not a second edge
    in.BeginFrame();
    EXPECT_EQ(Flags(in, "W"), (KeyFlags{false, false, false}));
    EXPECT_FALSE(in.GetFireUp());
}

TEST(Input, MouseIsTouchZeroInReferencePixels) {
    Input in;
    // The function maps window pixels to reference pixels. MousePosition stays in window pixels,
    // while MouseReferencePosition and the touches use the mapped value.
    in.SetWindowToReference([](Vec2 p) { return p * 2.0f; });  // a 960x540 window
    in.BeginFrame();
    in.HandleSdlEvent(MouseMotion(100, 50));
    EXPECT_EQ(in.MousePosition(), Vec2(100, 50));
    EXPECT_EQ(in.MouseReferencePosition(), Vec2(200, 100));
    EXPECT_EQ(in.TouchCount(), 0);  // hovering is not touching

    // The press carries its own position, so the touch starts at (110, 60) doubled, not at the
    // last motion.
    in.HandleSdlEvent(MouseButton(true, SDL_BUTTON_LEFT, 110, 60));
    ASSERT_EQ(in.TouchCount(), 1);
    EXPECT_EQ(in.Touches()[0].id, 0);
    EXPECT_EQ(in.Touches()[0].phase, TouchPhase::Began);
    EXPECT_EQ(in.Touches()[0].position, Vec2(220, 120));
    EXPECT_TRUE(in.GetMouseButtonDown(0) && in.GetMouseButton(0));

    in.BeginFrame();
    EXPECT_EQ(in.FindTouch(0)->phase, TouchPhase::Stationary);
    EXPECT_FALSE(in.GetMouseButtonDown(0));
    in.HandleSdlEvent(MouseMotion(120, 60));
    in.HandleSdlEvent(MouseMotion(130, 65));
    EXPECT_EQ(in.FindTouch(0)->phase, TouchPhase::Moved);
    EXPECT_EQ(in.FindTouch(0)->position, Vec2(260, 130));
    // The delta adds up over the frame: from (110, 60) to (130, 65) is (20, 5) in the window and
    // (40, 10) when doubled. The last motion alone would give (20, 10).
    EXPECT_EQ(in.FindTouch(0)->delta, Vec2(40, 10));

    in.BeginFrame();
    EXPECT_EQ(in.FindTouch(0)->phase, TouchPhase::Stationary);
    EXPECT_EQ(in.FindTouch(0)->delta, Vec2());
    in.HandleSdlEvent(MouseButton(true, SDL_BUTTON_RIGHT, 130, 65));  // other buttons: no touch
    in.HandleSdlEvent(MouseButton(false, SDL_BUTTON_LEFT, 130, 65));
    EXPECT_EQ(in.FindTouch(0)->phase, TouchPhase::Ended);
    EXPECT_TRUE(in.GetMouseButtonUp(0) && in.GetMouseButtonDown(1));
    // An ended touch stays listed until the next BeginFrame, so code that polls once a frame can
    // see it end.
    EXPECT_EQ(in.TouchCount(), 1);

    in.BeginFrame();
    EXPECT_EQ(in.TouchCount(), 0);
    EXPECT_TRUE(in.GetMouseButton(1));
}

TEST(Input, EmulatedEventsAreNotCountedTwice) {
    Input in;
    // SDL can report one physical action as both mouse and touch, marking the copy with a special
    // id. Counting both would turn one finger into two touches.
    in.HandleSdlEvent(MouseButton(true, SDL_BUTTON_LEFT, 5, 5, SDL_TOUCH_MOUSEID));  // from a finger
    in.HandleSdlEvent(MouseMotion(7, 7, SDL_TOUCH_MOUSEID));
    in.HandleSdlEvent(Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID));  // from the mouse
    EXPECT_EQ(in.TouchCount(), 0);
    EXPECT_FALSE(in.GetMouseButton(0));
    // The copies must not even move the pointer.
    EXPECT_EQ(in.MousePosition(), Vec2());
}

TEST(Input, FingersGetSmallIdsAndPhasesAcrossFrames) {
    Input in;
    // The size turns fractions into pixels: 0.25 of 1000 and 0.5 of 500 both give 250. No mapping
    // is set here, so positions stay in window pixels.
    in.SetWindowSize(1000, 500);
    in.BeginFrame();
    in.HandleSdlEvent(Finger(SDL_FINGERDOWN, 0, 0.25f, 0.5f));  // SDL finger 0 must not be the mouse
    in.HandleSdlEvent(Finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f));
    ASSERT_EQ(in.TouchCount(), 2);
    // Id 0 belongs to the mouse, so fingers are numbered from 1 whatever ids SDL gave them.
    EXPECT_EQ(in.Touches()[0].id, 1);
    EXPECT_EQ(in.Touches()[0].position, Vec2(250, 250));
    EXPECT_EQ(in.Touches()[1].id, 2);

    in.BeginFrame();
    in.HandleSdlEvent(Finger(SDL_FINGERMOTION, 77, 0.6f, 0.5f));
    in.HandleSdlEvent(Finger(SDL_FINGERUP, 0, 0.25f, 0.5f));
    EXPECT_EQ(in.FindTouch(1)->phase, TouchPhase::Ended);
    EXPECT_EQ(in.FindTouch(2)->phase, TouchPhase::Moved);
    // 0.6f is not exact in binary, hence the tolerance.
    EXPECT_NEAR(in.FindTouch(2)->position.x, 600, 1e-3);

    in.BeginFrame();
    EXPECT_EQ(in.FindTouch(1), nullptr);
    EXPECT_EQ(in.FindTouch(2)->phase, TouchPhase::Stationary);
    // Id 1 became free when the first finger's ended touch was removed, so the new finger takes
    // it, while finger 77 keeps id 2 throughout.
    in.HandleSdlEvent(Finger(SDL_FINGERDOWN, 3, 0.1f, 0.1f));  // reuses the freed id
    EXPECT_EQ(in.FindTouch(1)->phase, TouchPhase::Began);
    in.HandleSdlEvent(Finger(SDL_FINGERMOTION, 99, 0.1f, 0.1f));  // unknown finger: ignored
    EXPECT_EQ(in.TouchCount(), 2);
}

// A tap shorter than a frame: began in its frame, ended in the next, then gone.
TEST(Input, TouchLiftedInItsFirstFrameEndsNextFrame) {
    Input in;
    in.BeginFrame();
    in.HandleSdlEvent(MouseButton(true, SDL_BUTTON_LEFT, 10, 10));
    // The release comes in the same frame as the press. Showing Ended at once would hide Began
    // from code that reads the touch once per frame.
    in.HandleSdlEvent(MouseButton(false, SDL_BUTTON_LEFT, 12, 10));
    ASSERT_NE(in.FindTouch(0), nullptr);
    EXPECT_EQ(in.FindTouch(0)->phase, TouchPhase::Began);
    in.BeginFrame();
    ASSERT_NE(in.FindTouch(0), nullptr);
    EXPECT_EQ(in.FindTouch(0)->phase, TouchPhase::Ended);
    // The touch ends where the finger was lifted, not where it went down.
    EXPECT_EQ(in.FindTouch(0)->position, Vec2(12, 10));
    in.BeginFrame();
    EXPECT_EQ(in.FindTouch(0), nullptr);
}

TEST(Input, InjectedTouchPhases) {
    Input in;
    // An injected touch keeps the id it was given, unlike SDL fingers, which are renumbered.
    in.InjectTouch(4, {100, 200}, TouchPhase::Began);
    EXPECT_EQ(in.FindTouch(4)->phase, TouchPhase::Began);
    in.BeginFrame();
    in.InjectTouch(4, {100, 200}, TouchPhase::Stationary);
    EXPECT_EQ(in.FindTouch(4)->phase, TouchPhase::Stationary);
    in.InjectTouch(4, {150, 200}, TouchPhase::Moved);
    EXPECT_EQ(in.FindTouch(4)->phase, TouchPhase::Moved);
    in.BeginFrame();
    in.InjectTouch(4, {160, 200}, TouchPhase::Ended);
    EXPECT_EQ(in.FindTouch(4)->phase, TouchPhase::Ended);
    EXPECT_EQ(in.FindTouch(4)->position, Vec2(160, 200));
    in.InjectTouch(9, {1, 1}, TouchPhase::Ended);  // lifting an unknown touch does nothing
    in.InjectTouch(5, {1, 1}, TouchPhase::Moved);  // moving an unknown touch starts it
    EXPECT_EQ(in.FindTouch(5)->phase, TouchPhase::Began);
    in.BeginFrame();
    EXPECT_EQ(in.FindTouch(4), nullptr);
    // Touch 4 has ended and is gone, and 9 never existed, so only 5 is left.
    EXPECT_EQ(in.TouchCount(), 1);
}

TEST(Input, FocusLossReleasesHeldKeysAndTouches) {
    Input in;
    in.HandleSdlEvent(KeyEvent(true, SDLK_d, SDL_SCANCODE_D));
    in.HandleSdlEvent(MouseButton(true, SDL_BUTTON_LEFT, 1, 1));
    // Puts the press into an earlier frame. Without it the touch would still be in its first frame
    // and could not show Ended yet.
    in.BeginFrame();
    SDL_Event e{};
    // Releases that happen while another window has the focus may never arrive, so the loss itself
    // has to release everything held. It does so with a normal up edge, as if the key had been let
    // go.
    e.type = SDL_WINDOWEVENT;
    e.window.event = SDL_WINDOWEVENT_FOCUS_LOST;
    in.HandleSdlEvent(e);
    EXPECT_EQ(Flags(in, "D"), (KeyFlags{false, false, true}));
    EXPECT_EQ(in.FindTouch(0)->phase, TouchPhase::Ended);
    EXPECT_FALSE(in.GetMouseButton(0));
}

TEST(Input, StickOverrideIsClampedUntilCleared) {
    Input in;
    EXPECT_FALSE(in.StickOverride().has_value());
    // -3 is limited to -1, and 0.5 is in range and passes unchanged.
    in.InjectStick(-3.0f, 0.5f);
    // Unlike an edge, the stick value survives the start of a frame and holds until ClearStick.
    in.BeginFrame();
    ASSERT_TRUE(in.StickOverride().has_value());
    EXPECT_EQ(*in.StickOverride(), Vec2(-1.0f, 0.5f));
    in.ClearStick();
    EXPECT_FALSE(in.StickOverride().has_value());
}

}  // namespace
}  // namespace ls
