/*
 * Holds the state of a screen switch; a request sets link and flag together, and ResetScreenSwitch
 * clears both.
 */
#include "engine/screen_switch.h"

#include "engine/window.h"

Link<OWindow> closingWindow;
bool closeAsked = false;
int32_t nextScreen = ScreenGame;
int32_t pendingScreen = ScreenNone;

void ResetScreenSwitch() {
  closingWindow = nullptr;
  closeAsked = false;
  nextScreen = ScreenGame;
  pendingScreen = ScreenNone;
}

void AskLoopToClose(OWindow* window) {
  closingWindow = window;
  closeAsked = true;
}
