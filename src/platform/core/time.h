#pragma once
// Game time as components read it. Written by the engine's frame loop only.

namespace ls {

class Time {
  public:
    /// Scaled seconds since the engine started.
    static double time() { return time_; }
    /// Seconds since the engine started, ignoring the time scale (menus, ads).
    static double unscaledTime() { return unscaledTime_; }
    /// Scaled length of this frame; inside FixedUpdate and physics-step waits, the fixed step.
    static float deltaTime() { return inFixed_ ? fixedDeltaTime() : delta_; }
    static float unscaledDeltaTime() { return unscaledDelta_; }
    /// Length of one physics step in scaled seconds.
    static float fixedDeltaTime() { return 0.02f; }
    /// Scaled time at the current physics step.
    static double fixedTime() { return fixedTime_; }
    /// 1 is normal speed, 0 freezes scaled waits, timed calls and physics steps.
    static float timeScale() { return timeScale_; }
    static void SetTimeScale(float s) { timeScale_ = s < 0 ? 0 : s; }
    /// Frames completed since the engine started.
    static unsigned long long frameCount() { return frame_; }
    static unsigned long long fixedStepCount() { return fixedSteps_; }

  private:
    friend class Engine;
    static inline double time_ = 0, unscaledTime_ = 0, fixedTime_ = 0;
    static inline float delta_ = 0, unscaledDelta_ = 0, timeScale_ = 1;
    static inline bool inFixed_ = false;
    static inline unsigned long long frame_ = 0, fixedSteps_ = 0;
};

}  // namespace ls
