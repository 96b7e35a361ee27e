#pragma once
// SIGTERM, SIGINT, SIGHUP and the desktop's quit request (a logout) end the program as
// the quit question's OK would: the game in progress finishes its animations,
// is saved, and the loop ends, so the settings are written too.
#include "base/link.h"

class OWndIntro;
class OGameWindow;

// The screens the loop has open; either may be gone, and then reads null.
struct OpenScreens {
  Link<OWndIntro> intro;
  Link<OGameWindow> game;
};

// Main thread. Closes every dialog, then confirms the quit to the game window,
// or, before the game window, closes the intro with the quit.
void EndOnQuitRequest(const OpenScreens& screens);
