// Fuzzes the scripted-input reader and plays the accepted events into the input state the way a
// headless run does.
#include "platform/input/input_script.h"

#include <string>

#include "fuzz/fuzz_util.h"
#include "platform/input/input.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    lsfuzz::QuietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    try {
        ls::ScriptPlayer player(ls::ParseInputScript(text, "fuzz.txt"));
        ls::Input& input = ls::Input::Get();
        input.Reset();
        // One frame at the time of each next event, as the runner's frame loop meets them.
        for (int frame = 0; !player.Finished(); ++frame) {
            input.BeginFrame();
            double t = player.Events()[player.Events().size() - player.Remaining()].time;
            auto due = player.Due(t);
            if (due.empty()) break;  // a time the clock never reaches: the runner never plays it
            for (const ls::ScriptEvent& ev : due) {
                switch (ev.verb) {
                    case ls::ScriptVerb::Key:
                        input.InjectKey(ev.name, ev.down);
                        break;
                    case ls::ScriptVerb::Stick:
                        input.InjectStick(ev.x, ev.y);
                        break;
                    case ls::ScriptVerb::Fire:
                        input.InjectFire(ev.down);
                        break;
                    case ls::ScriptVerb::Point:
                        input.InjectTouch(100 + frame, {ev.x * 1920.0f, ev.y * 1080.0f},
                                          ls::TouchPhase::Began);
                        break;
                    case ls::ScriptVerb::Wheel:
                        input.InjectWheel(ev.steps, {ev.x * 1920.0f, ev.y * 1080.0f});
                        break;
                    case ls::ScriptVerb::Tap:
                        break;
                }
            }
        }
    } catch (const ls::ContentError&) {
    }
    return 0;
}
