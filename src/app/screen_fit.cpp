#include "app/screen_fit.h"

#include "game/game_frame.h"

namespace {

// The corners keep the proportion 30 has to a window of 800 (near enough).
constexpr int CornerDivisor = 26;

}  // namespace

GameWindowFit FitGameWindow(int screenWidth, int screenHeight) {
  GameWindowFit fit;
  if (screenWidth >= GameWindowWidth || screenWidth <= 0 || screenHeight <= 0) return fit;
  fit.fillScreen = true;
  fit.width = screenWidth;
  fit.height = screenHeight;
  fit.corner = screenWidth / CornerDivisor;
  return fit;
}
