#pragma once
// Screen switching: how a window asks the main loop to replace it. A window
// sets nextScreen, then calls AskLoopToClose with itself, and never closes
// itself; the loop closes it after the message being handled (unless that
// message closed it already) and opens what comes next.
// Written by handlers on the main thread and by the game window's tick under
// the engine lock; read by the loop on the main thread.
#include <cstdint>

#include "base/link.h"

class OWindow;

constexpr int32_t ScreenNone = 0;
constexpr int32_t ScreenGame = 3;   // a new game window
constexpr int32_t ScreenQuit = -1;  // end the program

// The window that asked to be closed; null when none asked or once it is gone.
extern Link<OWindow> closingWindow;
// A window asked to be closed since the loop last looked, whether or not it is still there.
extern bool closeAsked;
void AskLoopToClose(OWindow* window);
// What to open once closingWindow has closed: ScreenGame or ScreenQuit.
extern int32_t nextScreen;
// What the loop opens at its next turn: ScreenGame or ScreenNone. The intro sets
// it when it goes.
extern int32_t pendingScreen;

// Puts the three values back as the loop starts with them.
void ResetScreenSwitch();
