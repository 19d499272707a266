#pragma once
// Runs the game: in a window on the real clock, or headless on a virtual clock with scripted
// input, a report and screenshots.
#include "app/options.h"

namespace ls {

/// Runs the whole program for the given options; returns the process exit code. Bad data or
/// input end the run with one line on stderr and exit code 2.
int RunGame(const Options& options);

}  // namespace ls
