/*
 * Drives the lights on its object in two independent ways: Update sets their brightness from game
 * time, and a repeating routine switches them off and on through Shine.
 */
#include "presentation/fonarik_script.h"

#include <cmath>

#include "platform/core/game_object.h"
#include "platform/core/math.h"
#include "platform/core/random.h"
#include "platform/core/registry.h"
#include "platform/core/time.h"
#include "platform/view/view.h"

namespace ls {

namespace {
constexpr double kFirstOut = 10, kOutEvery = 15;
constexpr int kOutMin = 2, kOutMax = 4;  // whole seconds, both included

// Runs from 0 up to `length` and back down, over and over.
float PingPong(double t, float length) {
    if (length <= 0) return 0;
    // With length 4 and t 5, the remainder is 5, past the turn, so the result is 8 - 5 = 3.
    double m = std::fmod(std::fabs(t), 2.0 * length);
    return static_cast<float>(m <= length ? m : 2.0 * length - m);
}
}  // namespace

float fonarikScript::IntensityAt(double t) const {
    // With the defaults, t 0.5 gives 0.9 + 0.6 * 0.5 = 1.2.
    return Lerp(minRange, maxRange, Clamp01(PingPong(t, flickerSpeed)));
}

void fonarikScript::OnEnable() {
    // An outage cut short by hiding never reaches its own switch-on, so it is done here.
    Shine(true);
}

void fonarikScript::Start() {
    InvokeRepeating(
        kFirstOut, kOutEvery, [this] { StartRoutine(OutForAWhile()); }, "OutForAWhile");
}

void fonarikScript::Update() {
    const float intensity = IntensityAt(Time::time());
    for (auto& c : gameObject()->components())
        if (auto* light = dynamic_cast<Light2D*>(c.get())) light->intensity = intensity;
}

void fonarikScript::Shine(bool on) {
    lightOn = on;
    for (auto& c : gameObject()->components())
        if (auto* light = dynamic_cast<Light2D*>(c.get())) light->SetEnabled(on);
}

Routine fonarikScript::OutForAWhile() {
    Shine(false);
    // The integer range leaves out its upper bound, so the + 1 makes 4 possible.
    co_await Seconds(Random::Range(kOutMin, kOutMax + 1));
    Shine(true);
}

LS_COMPONENT(fonarikScript) {
    LS_FIELDS(fonarikScript, minRange, maxRange, flickerSpeed);
}

}  // namespace ls
