#pragma once
// The game window on the screen it opens on. On a small screen, narrower than
// the window, it fills the screen from its top-left corner instead, drawn
// scaled, its corners rounded in proportion. On a larger one it opens at the
// largest of the frame's scales that fits three quarters of the screen's height
// (or one the player asked for or used last), centred.

struct GameWindowFit {
  bool fillScreen = false;  // false: the window keeps its own size and place
  int width = 0, height = 0;
  int corner = 0;  // width and height of the corner ellipses
};

GameWindowFit FitGameWindow(int screenWidth, int screenHeight);

// The largest of 1 and FrameScales (dialogs/frame_layout.h) at which the
// 800 x 600 frame is no taller than three quarters of the screen and no wider
// than it; 1 where none larger fits.
double ChooseWindowScale(int screenWidth, int screenHeight);

// The scale the window opens at: asked (the command line, 0 for none), else the
// remembered one (0 for none), else the chosen one; never one that would not
// fit on the screen whole, and never below 1.
double OpeningWindowScale(double asked, double remembered, int screenWidth, int screenHeight);
