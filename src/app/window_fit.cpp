#include "app/window_fit.h"

#include <algorithm>

#include "app/screen_fit.h"
#include "base/settings.h"
#include "dialogs/frame_layout.h"
#include "game/game_window.h"
#include "platform/os.h"

namespace {

LaunchOptions launchOptions;

// width x height at scale, centred on the screen with its corners rounded in proportion.
void ShowScaled(OWindow* window, int width, int height, int corner, double scale, int screenWidth, int screenHeight) {
  if (scale == 1.0) return;
  const int w = static_cast<int>(width * scale), h = static_cast<int>(height * scale);
  const int c = static_cast<int>(corner * scale);
  window->Native().ResizeClient(w, h);
  window->Native().MoveTo((screenWidth - w) / 2, (screenHeight - h) / 2);
  platform::SetRoundedRegion(window->Handle(), w, h, c, c);
}

double OpeningScale(int screenWidth, int screenHeight) {
  return OpeningWindowScale(launchOptions.scale, Settings.windowScale / 100.0, screenWidth, screenHeight);
}

}  // namespace

void SetLaunchOptions(const LaunchOptions& options) { launchOptions = options; }

void FitIntroToScreen(OWindow* intro, int width, int height, int corner) {
  int screenWidth = 0, screenHeight = 0;
  platform::GetScreenSize(screenWidth, screenHeight);
  if (screenWidth < GameWindowWidth || screenHeight <= 0) return;
  ShowScaled(intro, width, height, corner, OpeningScale(screenWidth, screenHeight), screenWidth, screenHeight);
}

void FitGameWindowToScreen(OGameWindow* window) {
  int screenWidth = 0, screenHeight = 0;
  platform::GetScreenSize(screenWidth, screenHeight);
  const GameWindowFit fit = FitGameWindow(screenWidth, screenHeight);
  if (fit.fillScreen) {
    window->Native().ResizeClient(fit.width, fit.height);
    window->Native().MoveTo(0, 0);
    platform::SetRoundedRegion(window->Handle(), fit.width, fit.height, fit.corner, fit.corner);
  } else if (screenWidth > 0 && screenHeight > 0) {
    const double scale = OpeningScale(screenWidth, screenHeight);
    // A size the player asked for is the player's, as one the enlarge area gave.
    if (launchOptions.scale > 0) Settings.windowScale = static_cast<int32_t>(scale * 100 + 0.5);
    // The enlarge area goes as far as the opening size, or the screen's own choice if larger.
    window->largestWidth = static_cast<int>(GameWindowWidth * std::max(scale, ChooseWindowScale(screenWidth, screenHeight)));
    ShowScaled(window, GameWindowWidth, GameWindowHeight, RoundedCornerFor(GameWindowWidth), scale, screenWidth, screenHeight);
  }
  if (launchOptions.windowMode == WindowMode::Fullscreen) platform::SetFullscreen(window->Handle(), true);
  // The command line speaks for the first window; later ones keep what the player made of it.
  launchOptions.scale = 0;
  launchOptions.windowMode = WindowMode::Remembered;
}
