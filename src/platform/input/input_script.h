#pragma once
// Scripted input for headless runs and tests: a text file of timed lines
//
//     TIME VERB ARGS        # TIME in seconds of game time; '#' starts a comment
//     0.5  tap ReadyButton  # a UI control by object name, else the control bound to that operation
//     1    tap "Rewarded Ad"  (double quotes for names with spaces)
//     2    point 0.5 0.8    # tap the screen at X, Y as fractions of its width and height (0..1)
//     3    key Escape down  # key NAME down|up, names as Input::IsKeyName
//     3.1  key Escape up
//     4    stick -1 0       # joystick override H V, each -1..1
//     5    fire down        # the attack button, down|up
//     6    wheel 0.7 0.5 -3 # turn the mouse wheel STEPS over X, Y (screen fractions); negative scrolls down
//
// The parser only records names; the runner resolves tap targets and feeds Input.
#include <cstddef>
#include <string>
#include <vector>

namespace ls {

enum class ScriptVerb { Tap, Point, Key, Stick, Fire, Wheel };

/// One line of an input script.
struct ScriptEvent {
    double time = 0;  ///< seconds of game time
    ScriptVerb verb = ScriptVerb::Tap;
    std::string name;    ///< Tap: control or operation name; Key: key name
    float x = 0, y = 0;  ///< Point, Wheel: screen fractions 0..1; Stick: H and V in -1..1
    float steps = 0;     ///< Wheel: steps turned
    bool down = false;   ///< Key, Fire: pressed (true) or released
    int line = 0;        ///< 1-based line in the file, for messages
};

/// Parses a script; events come back sorted by time, lines of equal time in file order.
/// Throws ContentError "FILE:LINE: message" on the first bad line.
std::vector<ScriptEvent> ParseInputScript(const std::string& text, const std::string& fileName);
/// Reads and parses the file at `path` (messages name `path`). Throws ContentError when the name is
/// empty, the file cannot be read or is not a regular file (a folder or a FIFO is refused at once,
/// never waited on), or it has a bad line.
std::vector<ScriptEvent> LoadInputScript(const std::string& path);

/// Hands out the events of a script as game time passes.
class ScriptPlayer {
  public:
    /// Takes events sorted by time (as ParseInputScript returns them).
    explicit ScriptPlayer(std::vector<ScriptEvent> events);
    /// The events with time <= t not handed out before, in order. A microsecond of slack keeps an
    /// event at 1.0 from slipping a frame when summed frame times land at 0.9999999.
    std::vector<ScriptEvent> Due(double t);
    /// True when every event has been handed out.
    bool Finished() const { return m_next >= m_events.size(); }
    /// Number of events not handed out yet.
    size_t Remaining() const { return m_events.size() - m_next; }
    /// All events of the script.
    const std::vector<ScriptEvent>& Events() const { return m_events; }

  private:
    std::vector<ScriptEvent> m_events;
    size_t m_next = 0;
};

}  // namespace ls
