#pragma once
// What game code asks of the application itself: to close, and to keep the screen from dimming.
// The program's frame loop reads the requests.
namespace ls {

class Application {
  public:
    /// Asks the program to close after this frame (saved settings are closed, so saved).
    static void Quit() { quitRequested_ = true; }
    static bool QuitRequested() { return quitRequested_; }
    /// Keeps the screen from dimming while the game runs (a phone setting; desktops ignore it).
    static void KeepScreenAwake(bool on) { keepAwake_ = on; }
    static bool KeepsScreenAwake() { return keepAwake_; }
    static void ResetForTesting() { quitRequested_ = false, keepAwake_ = false; }

  private:
    static inline bool quitRequested_ = false;
    static inline bool keepAwake_ = false;
};

}  // namespace ls
