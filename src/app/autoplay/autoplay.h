#pragma once
// The autoplay bot: plays a level through the same input a person uses (taps on the visible
// controls, the joystick, the attack button), reading only what a player can see on the screen.
// Its choices come from its own generator, seeded from the run's seed, so the same seed plays the
// same game; it never draws from the game's random sequence.
#include <cstdint>
#include <random>

namespace ls {

class Autoplay {
  public:
    explicit Autoplay(unsigned long long seed);

    /// One frame of play at game time `now` (the unscaled clock): called after the frame's
    /// scripted input and before the UI reads the input.
    void Frame(double now);

  private:
    std::mt19937_64 rng_;
};

}  // namespace ls
