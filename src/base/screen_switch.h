#pragma once
// Screen switching: how a window asks the main loop to replace it. The window
// sets `nextScreen` first and then `closingWindow` to itself, and never closes
// itself; after the message that caused the request the loop closes it and
// opens what `nextScreen` names. Plain values, touched under the engine lock.
#include <cstdint>

class OWindow;

enum Screen : int32_t { ScreenQuit = -1, ScreenNone = 0, ScreenGame = 3 };

// A window waiting to be closed by the loop; null when none is.
extern OWindow* closingWindow;
// What follows once `closingWindow` has closed: ScreenGame or ScreenQuit.
extern int32_t nextScreen;
// What the loop opens at its next turn: ScreenGame or ScreenNone.
extern int32_t pendingScreen;
