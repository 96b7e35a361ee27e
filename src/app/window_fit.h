#pragma once
// The first windows of a run sized and placed for the screen (app/screen_fit.h
// says how large): the intro, and each game window, which the command line's
// scale and window mode speak for the first time only.
#include "app/command_line.h"

class OWindow;
class OGameWindow;

// What the command line asked of this run's windows (a scale, the whole screen).
void SetLaunchOptions(const LaunchOptions& options);

// Sizes and places the intro before it opens, at the game window's opening scale.
void FitIntroToScreen(OWindow* intro, int width, int height, int corner);

// Sizes and places a game window before it opens: filling a narrow screen, at
// its opening scale and centred otherwise, or on the whole screen when asked.
void FitGameWindowToScreen(OGameWindow* window);
