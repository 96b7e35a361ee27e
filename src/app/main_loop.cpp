#include "app/main_loop.h"

#include "app/quit_request.h"
#include "app/start_up_error.h"
#include "app/window_fit.h"
#include "base/settings.h"
#include "dialogs/intro_window.h"
#include "engine/screen_switch.h"
#include "engine/window.h"
#include "game/game_window.h"
#include "platform/os.h"
#include "sound/direct_sound.h"

namespace {

// The quit request handler belongs to one run of the loop.
class QuitRequestScope {
 public:
  explicit QuitRequestScope(OpenScreens& screens) {
    platform::SetQuitRequestHandler([&screens] { EndOnQuitRequest(screens); });
  }
  ~QuitRequestScope() { platform::SetQuitRequestHandler(nullptr); }
  QuitRequestScope(const QuitRequestScope&) = delete;
  QuitRequestScope& operator=(const QuitRequestScope&) = delete;
};

}  // namespace

int OpenGameScreen(OGameWindow*& opened) {
  EngineLockGuard lock(EngineLock());
  opened = nullptr;
  pendingScreen = ScreenNone;
  OGameWindow* window = OpenGameWindow();
  if (!window) return ExitWindowFailed;
  BindSoundDevice(window->Handle());
  Settings.saveSlot = 0;  // every game window plays in slot 0
  FitGameWindowToScreen(window);
  if (!window->Open()) {
    ReportOpenFailure("game window");
    window->Close();
    return ExitClipFailed;
  }
  opened = window;
  return 0;
}

bool RunMainLoop(OWndIntro* intro, int& exitCode) {
  OpenScreens screens;
  screens.intro = intro;
  QuitRequestScope quitRequests(screens);
  ResetScreenSwitch();
  // Once a window goes with the quit, nothing opens after it (the intro asks for
  // the game window as it goes).
  bool ending = false;
  platform::Message m;
  while (platform::GetMessage(m)) {
    platform::DispatchMessage(m);
    EngineLockGuard lock(EngineLock());
    if (closeAsked) {
      // The message that asked for the close may have closed the window already:
      // then the link reads null.
      OWindow* asking = closingWindow;
      if (nextScreen == ScreenQuit) {
        if (asking) asking->SetQuitOnClose(true);
        ending = true;
      }
      if (asking) asking->PostClose();
      closingWindow = nullptr;
      closeAsked = false;
      pendingScreen = nextScreen;
    }
    if (pendingScreen == ScreenGame && !ending) {
      // The new window comes up while the old one, if any, waits for its close request.
      OGameWindow* opened = nullptr;
      exitCode = OpenGameScreen(opened);
      screens.game = opened;
      if (exitCode != 0) return false;
    }
  }
  exitCode = platform::QuitCode();
  return true;
}
