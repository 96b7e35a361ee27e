#include "dialogs/frame_layout.h"

#include <cstddef>
#include <vector>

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

WindowSize ResizeStep(WindowSize current, bool enlarge, int largestWidth) {
  std::vector<WindowSize> sizes(FieldSizes, FieldSizes + FieldSizeCount);
  for (double scale : FrameScales) {
    const WindowSize scaled{static_cast<int>(800 * scale), static_cast<int>(600 * scale)};
    if (scaled.width <= largestWidth) sizes.push_back(scaled);
  }
  for (size_t i = 0; i < sizes.size(); ++i) {
    if (sizes[i].width != current.width) continue;
    // The largest grows no further and the smallest shrinks no further.
    if (enlarge ? i + 1 >= sizes.size() : i == 0) return current;
    return sizes[enlarge ? i + 1 : i - 1];
  }
  return current;
}

int RoundedCornerFor(int width) { return width / CornerDivisor; }
