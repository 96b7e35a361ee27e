#include "dialogs/frame_layout.h"

namespace {

// The three sizes of the playing field, smallest first.
constexpr WindowSize FieldSizes[] = {{512, 384}, {640, 480}, {800, 600}};
constexpr int FieldSizeCount = 3;
constexpr int CornerDivisor = 26;

}  // namespace

FramePiecePlace FramePieceAt(int piece, double w, double h) {
  switch (piece) {
    case 0: return {0, 0, 0};            // top-left corner
    case 1: return {19, 0, 1};           // top edge
    case 2: return {w - 20, 0, 0};       // top-right corner
    case 3: return {w - 10, 19, 1};      // right edge
    case 4: return {w - 20, h - 20, 0};  // bottom-right corner
    case 5: return {19, h - 10, 1};      // bottom edge
    case 6: return {0, h - 20, 0};       // bottom-left corner
    default: return {0, 19, 1};          // left edge
  }
}

FrameArea FrameAreaAt(double logicalWidth, int x, int y) {
  if (!(logicalWidth > WideWindowWidth)) return FrameArea::None;
  if (x > 590 && x < 690 && y > 100 && y < 180) return FrameArea::GamesPage;
  if (x > 750 && x < 800) {
    if (y > 40 && y < 80) return FrameArea::Enlarge;
    if (y > 230 && y < 270) return FrameArea::Shrink;
  }
  return FrameArea::None;
}

bool operator==(const WindowSize& a, const WindowSize& b) { return a.width == b.width && a.height == b.height; }

WindowSize ResizeStep(WindowSize current, bool enlarge) {
  for (int i = 0; i < FieldSizeCount; ++i) {
    if (FieldSizes[i].width != current.width) continue;
    const int next = enlarge ? i + 1 : i - 1;
    // The largest grows no further and the smallest shrinks no further.
    if (next < 0 || next >= FieldSizeCount) return current;
    return FieldSizes[next];
  }
  return current;
}

int RoundedCornerFor(int width) { return width / CornerDivisor; }
