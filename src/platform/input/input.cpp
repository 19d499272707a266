/*
 * Turns SDL events and injected calls into per-frame key, button and touch state. Both sources end
 * in the same helpers: SetKey for keys, and TouchBegin, TouchMove and TouchEnd for touches. A
 * constant key table gives each key one index, which is also its slot in m_keys. Touches are
 * stored in reference pixels, so SDL positions pass through WindowToReference first, while the
 * mouse position stays in window pixels. BeginFrame has to run before a frame's events, because it
 * clears the press and release flags that those events set.
 */
#include "platform/input/input.h"

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>

#include <algorithm>
#include <unordered_map>

#include "platform/core/log.h"

namespace ls {
namespace {
constexpr const char* kTag = "INPUT";

struct KeyDef {
    std::string name;
    SDL_Keycode sym;
    SDL_Scancode scancode;
};

// Three lookups into one list of keys. The stored int is a position in that list and in every
// Input's m_keys, so entries must not be added or reordered once the table is built.
struct KeyTable {
    std::vector<KeyDef> keys;
    std::unordered_map<std::string, int> byName;
    std::unordered_map<SDL_Keycode, int> bySym;
    std::unordered_map<int, int> byScancode;

    void Add(std::string name, SDL_Keycode sym, SDL_Scancode sc) {
        int index = static_cast<int>(keys.size());
        // The name is copied into the map here, before the last line moves it into the list. With
        // emplace, the first entry wins if a name, symbol or scancode is added twice.
        byName.emplace(name, index);
        bySym.emplace(sym, index);
        byScancode.emplace(static_cast<int>(sc), index);
        keys.push_back({std::move(name), sym, sc});
    }

    KeyTable() {
        // Letters are consecutive in both SDL numberings, so one offset serves both: i = 2 gives
        // "C", SDLK_c and SDL_SCANCODE_C.
        for (int i = 0; i < 26; ++i)
            Add(std::string(1, char('A' + i)), SDLK_a + i, SDL_Scancode(SDL_SCANCODE_A + i));
        // Scancodes run 1..9 then 0, keycodes 0..9.
        Add("0", SDLK_0, SDL_SCANCODE_0);
        // The scancode offset is one less than the digit: i = 3 gives SDL_SCANCODE_1 + 2, which is
        // SDL_SCANCODE_3.
        for (int i = 1; i <= 9; ++i) Add(std::to_string(i), SDLK_0 + i, SDL_Scancode(SDL_SCANCODE_1 + i - 1));
        for (int i = 0; i < 12; ++i)
            Add("F" + std::to_string(i + 1), SDLK_F1 + i, SDL_Scancode(SDL_SCANCODE_F1 + i));
        Add("Escape", SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
        Add("Return", SDLK_RETURN, SDL_SCANCODE_RETURN);
        Add("Space", SDLK_SPACE, SDL_SCANCODE_SPACE);
        Add("Tab", SDLK_TAB, SDL_SCANCODE_TAB);
        Add("Backspace", SDLK_BACKSPACE, SDL_SCANCODE_BACKSPACE);
        Add("Delete", SDLK_DELETE, SDL_SCANCODE_DELETE);
        Add("Insert", SDLK_INSERT, SDL_SCANCODE_INSERT);
        Add("Home", SDLK_HOME, SDL_SCANCODE_HOME);
        Add("End", SDLK_END, SDL_SCANCODE_END);
        Add("PageUp", SDLK_PAGEUP, SDL_SCANCODE_PAGEUP);
        Add("PageDown", SDLK_PAGEDOWN, SDL_SCANCODE_PAGEDOWN);
        Add("Left", SDLK_LEFT, SDL_SCANCODE_LEFT);
        Add("Right", SDLK_RIGHT, SDL_SCANCODE_RIGHT);
        Add("Up", SDLK_UP, SDL_SCANCODE_UP);
        Add("Down", SDLK_DOWN, SDL_SCANCODE_DOWN);
        Add("LeftShift", SDLK_LSHIFT, SDL_SCANCODE_LSHIFT);
        Add("RightShift", SDLK_RSHIFT, SDL_SCANCODE_RSHIFT);
        Add("LeftControl", SDLK_LCTRL, SDL_SCANCODE_LCTRL);
        Add("RightControl", SDLK_RCTRL, SDL_SCANCODE_RCTRL);
        Add("LeftAlt", SDLK_LALT, SDL_SCANCODE_LALT);
        Add("RightAlt", SDLK_RALT, SDL_SCANCODE_RALT);
        Add("Pause", SDLK_PAUSE, SDL_SCANCODE_PAUSE);
        Add("Minus", SDLK_MINUS, SDL_SCANCODE_MINUS);
        Add("Equals", SDLK_EQUALS, SDL_SCANCODE_EQUALS);
        Add("LeftBracket", SDLK_LEFTBRACKET, SDL_SCANCODE_LEFTBRACKET);
        Add("RightBracket", SDLK_RIGHTBRACKET, SDL_SCANCODE_RIGHTBRACKET);
        Add("Semicolon", SDLK_SEMICOLON, SDL_SCANCODE_SEMICOLON);
        Add("Quote", SDLK_QUOTE, SDL_SCANCODE_APOSTROPHE);
        Add("BackQuote", SDLK_BACKQUOTE, SDL_SCANCODE_GRAVE);
        Add("Comma", SDLK_COMMA, SDL_SCANCODE_COMMA);
        Add("Period", SDLK_PERIOD, SDL_SCANCODE_PERIOD);
        Add("Slash", SDLK_SLASH, SDL_SCANCODE_SLASH);
        Add("Backslash", SDLK_BACKSLASH, SDL_SCANCODE_BACKSLASH);
        for (int i = 0; i < 10; ++i) {
            // Keypad scancodes run 1..9 then 0 as well.
            SDL_Scancode sc = i == 0 ? SDL_SCANCODE_KP_0 : SDL_Scancode(SDL_SCANCODE_KP_1 + i - 1);
            // Keypad keycodes are derived from the scancodes and share their order, so 0 needs the
            // same special case; i = 7 gives SDLK_KP_1 + 6, which is SDLK_KP_7.
            SDL_Keycode sym = i == 0 ? SDLK_KP_0 : SDLK_KP_1 + i - 1;
            Add("Keypad" + std::to_string(i), sym, sc);
        }
        Add("KeypadEnter", SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER);
        Add("KeypadPlus", SDLK_KP_PLUS, SDL_SCANCODE_KP_PLUS);
        Add("KeypadMinus", SDLK_KP_MINUS, SDL_SCANCODE_KP_MINUS);
    }

    int Find(const std::string& name) const {
        auto it = byName.find(name);
        return it == byName.end() ? -1 : it->second;
    }
    // The layout's key symbol first ("E" is E on any Latin layout); keys whose symbol is not in
    // the table (a Cyrillic layout's letters) fall back to the physical key.
    int FromEvent(const SDL_Keysym& ks) const {
        if (auto it = bySym.find(ks.sym); it != bySym.end()) return it->second;
        if (auto it = byScancode.find(static_cast<int>(ks.scancode)); it != byScancode.end())
            return it->second;
        return -1;
    }
};

// Built on first use, so an Input constructed during static initialisation still finds a complete
// table.
const KeyTable& Keys() {
    static const KeyTable table;
    return table;
}

// SDL numbers the middle button 2 and the right one 3, while the game uses 1 for right and 2 for
// middle. Side buttons give -1, which the event handler drops.
int MouseButtonIndex(Uint8 sdlButton) {
    switch (sdlButton) {
        case SDL_BUTTON_LEFT:
            return 0;
        case SDL_BUTTON_RIGHT:
            return 1;
        case SDL_BUTTON_MIDDLE:
            return 2;
        default:
            return -1;
    }
}
}  // namespace

// A press while already held raises no second down flag. A press and release within one frame
// leave both down and up set with held false, so a quick key tap is not lost.
void Input::ButtonState::Press() {
    if (held) return;
    held = true;
    down = true;
}

// A release without a preceding press is ignored, so up is never raised for a button that was not
// held.
void Input::ButtonState::Release() {
    if (!held) return;
    held = false;
    up = true;
}

Input& Input::Get() {
    static Input instance;
    return instance;
}

// One state per table entry, so an index from the table is in range for m_keys without further
// checks.
Input::Input() : m_keys(Keys().keys.size()) {}

bool Input::IsKeyName(const std::string& name) {
    return Keys().Find(name) >= 0;
}

std::vector<std::string> Input::KeyNames() {
    std::vector<std::string> names;
    for (const KeyDef& k : Keys().keys) names.push_back(k.name);
    return names;
}

// Ended touches are dropped before pending lifts become Ended; in the reverse order a quick tap
// would vanish without its end being seen. A tap begun and lifted in frame 5 reads Began in 5,
// Ended in 6 and is gone in 7.
void Input::BeginFrame() {
    for (ButtonState& k : m_keys) k.down = k.up = false;
    for (ButtonState& b : m_mouseButtons) b.down = b.up = false;
    m_fire.down = m_fire.up = false;
    m_wheel = 0;
    m_wheelAt.reset();
    std::erase_if(m_touches, [](const Touch& t) { return t.phase == TouchPhase::Ended; });
    for (Touch& t : m_touches) {
        t.delta = {};
        // erase returns 1 when the id was pending, so the test also consumes the entry.
        t.phase = m_endPending.erase(t.id) ? TouchPhase::Ended : TouchPhase::Stationary;
    }
}

// Clears held state without raising up flags, unlike ReleaseAll. The mouse position, window size
// and pixel mapping are kept.
void Input::Reset() {
    for (ButtonState& k : m_keys) k = {};
    for (ButtonState& b : m_mouseButtons) b = {};
    m_fire = {};
    m_touches.clear();
    m_endPending.clear();
    m_fingerIds.clear();
    m_stick.reset();
    m_wheel = 0;
    m_wheelAt.reset();
}

void Input::HandleSdlEvent(const SDL_Event& e) {
    switch (e.type) {
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            if (e.key.repeat) return;  // auto-repeat is not a new press
            int index = Keys().FromEvent(e.key.keysym);
            if (index >= 0) SetKey(index, e.type == SDL_KEYDOWN);
            return;
        }
        case SDL_MOUSEWHEEL:
            if (e.wheel.which == SDL_TOUCH_MOUSEID) return;
            // SDL reverses the sign when the system scrolls in flipped direction, so it is turned
            // back here. Several wheel events in one frame add up.
            m_wheel += e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -float(e.wheel.y) : float(e.wheel.y);
            return;
        case SDL_MOUSEMOTION:
            // Touch screens also send emulated mouse events; the finger events already count.
            if (e.motion.which == SDL_TOUCH_MOUSEID) return;
            m_mouse = Vec2(float(e.motion.x), float(e.motion.y));
            // Touch 0 exists only for a left-button press, so hovering must not reach TouchMove,
            // which would start a touch.
            if (m_mouseButtons[0].held) TouchMove(0, WindowToReference(m_mouse));
            return;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return;
            int b = MouseButtonIndex(e.button.button);
            if (b < 0) return;
            m_mouse = Vec2(float(e.button.x), float(e.button.y));
            bool down = e.type == SDL_MOUSEBUTTONDOWN;
            // Read before Press or Release changes it. It keeps a repeated down event from
            // restarting touch 0, and an up event from ending a touch that ReleaseAll has already
            // ended.
            bool wasHeld = m_mouseButtons[b].held;
            if (down)
                m_mouseButtons[b].Press();
            else
                m_mouseButtons[b].Release();
            if (b == 0 && down && !wasHeld) TouchBegin(0, WindowToReference(m_mouse));
            if (b == 0 && !down && wasHeld) TouchEnd(0, WindowToReference(m_mouse));
            return;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Mouse-emulated touches: the mouse is already touch 0.
            if (e.tfinger.touchId == SDL_MOUSE_TOUCHID) return;
            // SDL gives finger positions as fractions of the window: x = 0.5 in a window 1920 wide
            // is 960 window pixels before the mapping.
            Vec2 pos =
                WindowToReference(Vec2(e.tfinger.x * float(m_windowW), e.tfinger.y * float(m_windowH)));
            // Only a finger-down may create an id. Motion or lift of a finger forgotten by
            // ReleaseAll gets -1 and is ignored until it is pressed again.
            int id = FingerId(e.tfinger.touchId, e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return;
            if (e.type == SDL_FINGERDOWN)
                TouchBegin(id, pos);
            else if (e.type == SDL_FINGERMOTION)
                TouchMove(id, pos);
            else {
                TouchEnd(id, pos);
                // The id is not free yet: the ended touch stays listed until a later BeginFrame,
                // and FingerId skips listed ids.
                m_fingerIds.erase({e.tfinger.touchId, e.tfinger.fingerId});
            }
            return;
        }
        case SDL_WINDOWEVENT:
            // Releases that happen while another window has focus never reach us; without this
            // a key held during Alt-Tab would stay down for good.
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ReleaseAll();
            return;
        default:
            return;
    }
}

// Shared lookup of the three key getters; the null result for an unknown name makes each of them
// read false.
const Input::ButtonState* Input::Key(const std::string& name) const {
    int index = Keys().Find(name);
    if (index < 0) {
        LogWarningOnce(kTag, "unknown key name '" + name + "'");
        return nullptr;
    }
    return &m_keys[static_cast<size_t>(index)];
}

bool Input::GetKey(const std::string& name) const {
    const ButtonState* k = Key(name);
    return k && k->held;
}

bool Input::GetKeyDown(const std::string& name) const {
    const ButtonState* k = Key(name);
    return k && k->down;
}

bool Input::GetKeyUp(const std::string& name) const {
    const ButtonState* k = Key(name);
    return k && k->up;
}

bool Input::GetMouseButton(int b) const {
    return b >= 0 && b < 3 && m_mouseButtons[b].held;
}
bool Input::GetMouseButtonDown(int b) const {
    return b >= 0 && b < 3 && m_mouseButtons[b].down;
}
bool Input::GetMouseButtonUp(int b) const {
    return b >= 0 && b < 3 && m_mouseButtons[b].up;
}

const Touch* Input::FindTouch(int id) const {
    auto it = std::find_if(m_touches.begin(), m_touches.end(), [id](const Touch& t) { return t.id == id; });
    return it == m_touches.end() ? nullptr : &*it;
}

Touch* Input::FindMutable(int id) {
    return const_cast<Touch*>(FindTouch(id));
}

void Input::SetWindowToReference(PixelMapping mapping) {
    m_toReference = std::move(mapping);
}

void Input::SetWindowSize(int width, int height) {
    // Keeps both sizes at least 1, whatever is passed in.
    m_windowW = std::max(1, width);
    m_windowH = std::max(1, height);
}

Vec2 Input::WindowToReference(Vec2 p) const {
    // Calling an empty std::function would throw, so an unset mapping returns the point unchanged.
    return m_toReference ? m_toReference(p) : p;
}

void Input::InjectKey(const std::string& name, bool down) {
    int index = Keys().Find(name);
    if (index < 0) {
        LogWarningOnce(kTag, "unknown key name '" + name + "'");
        return;
    }
    SetKey(index, down);
}

void Input::InjectTouch(int id, Vec2 pos, TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            TouchBegin(id, pos);
            return;
        case TouchPhase::Moved:
            TouchMove(id, pos);
            return;
        case TouchPhase::Stationary:
            if (!FindTouch(id)) TouchBegin(id, pos);
            return;
        case TouchPhase::Ended:
            TouchEnd(id, pos);
            return;
    }
}

// The override outlives the frame: BeginFrame leaves it alone, and only ClearStick or Reset
// removes it.
void Input::InjectStick(float h, float v) {
    m_stick = Vec2(Clamp(h, -1.0f, 1.0f), Clamp(v, -1.0f, 1.0f));
}

void Input::InjectFire(bool down) {
    if (down)
        m_fire.Press();
    else
        m_fire.Release();
}

void Input::SetKey(int index, bool down) {
    ButtonState& k = m_keys[static_cast<size_t>(index)];
    if (down)
        k.Press();
    else
        k.Release();
}

void Input::TouchBegin(int id, Vec2 pos) {
    // Cancels a lift still waiting from this frame. With press, lift and press again in one frame,
    // the second press would otherwise be reported as ended next frame while still held.
    m_endPending.erase(id);
    if (Touch* t = FindMutable(id)) {
        // A new press on an id still listed (it ended this frame): it restarts.
        *t = Touch{id, pos, {}, TouchPhase::Began};
        return;
    }
    m_touches.push_back(Touch{id, pos, {}, TouchPhase::Began});
}

void Input::TouchMove(int id, Vec2 pos) {
    Touch* t = FindMutable(id);
    if (!t) {
        TouchBegin(id, pos);
        return;
    }
    // A lifted touch no longer moves, even if its end has yet to be reported.
    if (t->phase == TouchPhase::Ended || m_endPending.count(id)) return;
    if (pos == t->position) return;
    // Moves within a frame accumulate: x going from 100 to 110 and then 125 gives a delta of 25.
    t->delta += pos - t->position;
    t->position = pos;
    // A touch that moves in its first frame stays Began, so code waiting for the press still sees
    // it.
    if (t->phase != TouchPhase::Began) t->phase = TouchPhase::Moved;
}

// The lift position counts as a last movement. Ending a missing or already ended touch does
// nothing.
void Input::TouchEnd(int id, Vec2 pos) {
    Touch* t = FindMutable(id);
    if (!t || t->phase == TouchPhase::Ended) return;
    t->delta += pos - t->position;
    t->position = pos;
    // A touch lifted in the frame it began still shows as began now, and as ended next frame, so
    // a quick tap is seen by code that waits for the press and by code that waits for the lift.
    if (t->phase == TouchPhase::Began)
        m_endPending.insert(id);
    else
        t->phase = TouchPhase::Ended;
}

// Maps an SDL device and finger pair to a small touch id, kept for as long as the finger is down.
// Returns -1 for an unknown finger unless create is set.
int Input::FingerId(int64_t device, int64_t finger, bool create) {
    auto key = std::make_pair(device, finger);
    if (auto it = m_fingerIds.find(key); it != m_fingerIds.end()) return it->second;
    if (!create) return -1;
    // Smallest id not used by a listed touch or a live finger: ids stay small and reused.
    for (int id = 1;; ++id) {
        bool used = FindTouch(id) != nullptr;
        for (const auto& [k, v] : m_fingerIds) used = used || v == id;
        if (!used) {
            m_fingerIds[key] = id;
            return id;
        }
    }
}

// Goes through the normal release path, so game code sees up flags and ended touches as if the
// player had let go. The injected stick and fire button are not affected.
void Input::ReleaseAll() {
    for (ButtonState& k : m_keys) k.Release();
    for (ButtonState& b : m_mouseButtons) b.Release();
    // Iterates over a copy, since TouchEnd alters the listed touches. Passing each touch's own
    // position ends it where it is, with no extra movement.
    for (const Touch& t : std::vector<Touch>(m_touches)) TouchEnd(t.id, t.position);
    m_fingerIds.clear();
}

}  // namespace ls
