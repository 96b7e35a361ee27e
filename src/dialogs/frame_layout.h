#pragma once
// The skinned frame's geometry: where its eight pieces stand, the three click
// areas of the playing field's frame, and the window sizes its enlarge and
// shrink areas step through. Pure, so the rules are tested without windows.
#include <cstdint>

constexpr int FramePieceCount = 8;

// Top-left corner and depth of a frame piece in a window of logical size w x h.
// Corners stand at depth 0, the edges behind them at depth 1.
struct FramePiecePlace {
  double x, y, z;
};
FramePiecePlace FramePieceAt(int piece, double w, double h);

// Only a window wider than this (the 800-wide playing field) has the click areas.
constexpr double WideWindowWidth = 750;

enum class FrameArea { None, GamesPage, Enlarge, Shrink };

// The area under the logical point (x, y) of a window logicalWidth wide.
FrameArea FrameAreaAt(double logicalWidth, int x, int y);

struct WindowSize {
  int width = 0, height = 0;
};
bool operator==(const WindowSize& a, const WindowSize& b);

// The frame's scales above its own size, smallest first: the window may open at
// any of them and the enlarge area steps through them.
constexpr double FrameScales[] = {1.25, 1.5, 2.0, 2.5, 3.0, 4.0, 5.0, 6.0, 8.0};

// The size one step up (enlarge) or down from an outer size: 512 x 384, 640 x 480
// and 800 x 600, then 800 x 600 at each of FrameScales up to largestWidth; from
// any other width the size stays.
WindowSize ResizeStep(WindowSize current, bool enlarge, int largestWidth = 800);

// The corner ellipse of a resized window's rounded outline: a 26th of its width.
int RoundedCornerFor(int width);
