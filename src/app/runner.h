#pragma once
// Runs the game: in a window on the real clock, or headless on a virtual clock with scripted
// input, a report and screenshots.
#include <string>

#include "app/options.h"

namespace ls {

class UiControl;

/// The control a tap on NAME means (a script's `tap` line, the bot's taps): the tappable control
/// on the object of that name, or else the visible control bound to the operation NAME; nullptr
/// when there is none.
UiControl* FindTapTarget(const std::string& name);

/// Runs the whole program for the given options; returns the process exit code. Bad data or
/// input end the run with one line on stderr and exit code 2.
int RunGame(const Options& options);

/// The program: parses the command line, runs the game and turns every error into one line on
/// stderr. Exit codes: 0 done, 2 bad arguments, data or input (or a report that could not be
/// written), 3 an internal error.
int RunCommandLine(int argc, char** argv);

}  // namespace ls
