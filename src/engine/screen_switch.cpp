#include "engine/screen_switch.h"

OWindow* closingWindow = nullptr;
int32_t nextScreen = ScreenGame;
int32_t pendingScreen = ScreenNone;

void ResetScreenSwitch() {
  closingWindow = nullptr;
  nextScreen = ScreenGame;
  pendingScreen = ScreenNone;
}
