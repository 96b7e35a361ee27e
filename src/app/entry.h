#pragma once
#include "app/command_line.h"

// The program's entry: start-up in order (the generator, the settings, the
// sound path, the intro, the prototypes under the engine lock), the main loop,
// and the shutdown (the settings written, the prototypes released). Returns the
// exit code: 0 after a normal end, 1 when a clip could not be read, 2 when a
// window could not be made (no display), 3 when the display went away (the
// process ends there, app/display_lost.h).
// options: what the command line asked of the run (app/command_line.h).
int PlinketMain(const LaunchOptions& options = LaunchOptions());
