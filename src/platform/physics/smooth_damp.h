#pragma once
// SmoothDamp: moves a value towards a target like a critically damped spring, so it arrives
// without overshooting. The caller keeps the velocity between calls.
//
//   m_Velocity, smoothing 0.05 s, unlimited speed, this step's delta:
//   Vec2 v = SmoothDamp(rb->velocity(), target, m_Velocity, 0.05f, Physics2D::kInfinity, Time::deltaTime());
#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/math.h"
#include "platform/core/time.h"

namespace ls {

/// One step of the spring from current to target. smoothTime: roughly the time to arrive, seconds
/// (at least 0.0001); maxSpeed: cap on the speed of approach, units/s; deltaTime: seconds (0 or
/// less changes nothing). currentVelocity is read and updated.
inline float SmoothDamp(float current, float target, float& currentVelocity, float smoothTime,
                        float maxSpeed = std::numeric_limits<float>::infinity(),
                        float deltaTime = Time::deltaTime()) {
    if (!(deltaTime > 0)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    // Cubic fit of exp(-omega t): cheap and accurate over the step lengths a game uses.
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float maxChange = maxSpeed * smoothTime;
    float change = std::clamp(current - target, -maxChange, maxChange);
    float goal = current - change;  // the target, pulled closer when the speed is capped
    float temp = (currentVelocity + omega * change) * deltaTime;
    currentVelocity = (currentVelocity - omega * temp) * decay;
    float out = goal + (change + temp) * decay;
    // Never pass the real target: stop on it.
    if ((target - current > 0) == (out > target)) {
        out = target;
        currentVelocity = 0;
    }
    return out;
}

/// The same spring on both axes together (the speed cap applies to the length of the change).
inline Vec2 SmoothDamp(Vec2 current, Vec2 target, Vec2& currentVelocity, float smoothTime,
                       float maxSpeed = std::numeric_limits<float>::infinity(),
                       float deltaTime = Time::deltaTime()) {
    if (!(deltaTime > 0)) return current;
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    Vec2 change = current - target;
    float maxChange = maxSpeed * smoothTime;
    float len = change.Length();
    if (len > maxChange) change = change * (maxChange / len);
    Vec2 goal = current - change;
    Vec2 temp = (currentVelocity + change * omega) * deltaTime;
    currentVelocity = (currentVelocity - temp * omega) * decay;
    Vec2 out = goal + (change + temp) * decay;
    if (Vec2::Dot(target - current, out - target) > 0) {
        out = target;
        currentVelocity = {};
    }
    return out;
}

}  // namespace ls
