#include "app/main_loop.h"

#include <algorithm>

#include "app/quit_request.h"
#include "app/screen_fit.h"
#include "app/start_up_error.h"
#include "base/settings.h"
#include "dialogs/frame_layout.h"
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

LaunchOptions launchOptions;

void FitToScreen(OGameWindow* window) {
  int screenWidth = 0, screenHeight = 0;
  platform::GetScreenSize(screenWidth, screenHeight);
  const GameWindowFit fit = FitGameWindow(screenWidth, screenHeight);
  if (fit.fillScreen) {
    window->Native().ResizeClient(fit.width, fit.height);
    window->Native().MoveTo(0, 0);
    platform::SetRoundedRegion(window->Handle(), fit.width, fit.height, fit.corner, fit.corner);
    return;
  }
  if (screenWidth <= 0 || screenHeight <= 0) return;
  const double scale = OpeningWindowScale(launchOptions.scale, Settings.windowScale / 100.0, screenWidth, screenHeight);
  // A size the player asked for is the player's, as one the enlarge area gave.
  if (launchOptions.scale > 0) Settings.windowScale = static_cast<int32_t>(scale * 100 + 0.5);
  // The enlarge area goes as far as the opening size, or the screen's own choice if larger.
  window->largestWidth = static_cast<int>(GameWindowWidth * std::max(scale, ChooseWindowScale(screenWidth, screenHeight)));
  if (scale == 1.0) return;
  const int width = static_cast<int>(GameWindowWidth * scale), height = static_cast<int>(GameWindowHeight * scale);
  window->Native().ResizeClient(width, height);
  window->Native().MoveTo((screenWidth - width) / 2, (screenHeight - height) / 2);
  const int corner = RoundedCornerFor(width);
  platform::SetRoundedRegion(window->Handle(), width, height, corner, corner);
}

}  // namespace

void SetLaunchOptions(const LaunchOptions& options) { launchOptions = options; }

int OpenGameScreen(OGameWindow*& opened) {
  EngineLockGuard lock(EngineLock());
  opened = nullptr;
  pendingScreen = ScreenNone;
  OGameWindow* window = OpenGameWindow();
  if (!window) return ExitWindowFailed;
  BindSoundDevice(window->Handle());
  Settings.saveSlot = 0;  // every game window plays in slot 0
  FitToScreen(window);
  if (launchOptions.windowMode == WindowMode::Fullscreen) platform::SetFullscreen(window->Handle(), true);
  // The command line speaks for the first window; later ones keep what the player made of it.
  launchOptions.scale = 0;
  launchOptions.windowMode = WindowMode::Remembered;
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
    if (closingWindow) {
      if (nextScreen == ScreenQuit) {
        closingWindow->SetQuitOnClose(true);
        ending = true;
      }
      closingWindow->PostClose();
      closingWindow = nullptr;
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
