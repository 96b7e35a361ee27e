#pragma once
// The game window on a small screen: narrower than the window, it fills the
// screen from its top-left corner instead, drawn scaled, its corners rounded in
// proportion.

struct GameWindowFit {
  bool fillScreen = false;  // false: the window keeps its own size and place
  int width = 0, height = 0;
  int corner = 0;  // width and height of the corner ellipses
};

GameWindowFit FitGameWindow(int screenWidth, int screenHeight);
