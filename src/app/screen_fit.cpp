#include "app/screen_fit.h"

#include <algorithm>

#include "dialogs/frame_layout.h"
#include "game/game_frame.h"

namespace {

// The corners keep the proportion 30 has to a window of 800 (near enough).
constexpr int CornerDivisor = 26;
// The share of the screen's height a window may take when it opens by itself.
constexpr double OpeningHeightShare = 0.75;

bool Fits(double scale, double width, double height) {
  return GameWindowWidth * scale <= width && GameWindowHeight * scale <= height;
}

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

double ChooseWindowScale(int screenWidth, int screenHeight) {
  double chosen = 1.0;
  for (double scale : FrameScales)
    if (Fits(scale, screenWidth, screenHeight * OpeningHeightShare)) chosen = scale;
  return chosen;
}

double OpeningWindowScale(double asked, double remembered, int screenWidth, int screenHeight) {
  const double wanted = asked > 0 ? asked : remembered > 0 ? remembered : ChooseWindowScale(screenWidth, screenHeight);
  // Past the screen the frame's edges (and its panel's buttons) would be out of reach.
  double scale = std::max(1.0, wanted);
  while (scale > 1.0 && !Fits(scale, screenWidth, screenHeight)) scale = std::max(1.0, scale - 0.25);
  return scale;
}
