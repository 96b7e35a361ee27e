#include "platform/round_rect.h"

#include <gtest/gtest.h>

using platform::RoundRectSpan;

namespace {

struct Span {
  int left, right;
};

Span SpanOf(int y, int w, int h, int ew, int eh) {
  Span s{-1, -1};
  RoundRectSpan(y, w, h, ew, eh, s.left, s.right);
  return s;
}

TEST(RoundRect, CornersAreCutByTheEllipseAndTheMiddleRowsAreWhole) {
  const struct {
    int y, w, h, ew, eh, left, right;
  } cases[] = {
      // 30 x 30 ellipses: the top row's centres lie inside from x 10.66 on (a circle of
      // radius 15 about (15, 15)); the cut shrinks to nothing by row 14.
      {0, 350, 380, 30, 30, 11, 339},
      {1, 350, 380, 30, 30, 8, 342},
      {14, 350, 380, 30, 30, 0, 350},
      {15, 350, 380, 30, 30, 0, 350},
      {200, 350, 380, 30, 30, 0, 350},
      // The bottom rows mirror the top ones.
      {379, 350, 380, 30, 30, 11, 339},
      {378, 350, 380, 30, 30, 8, 342},
      // Corners of the screen rule (width / 26) at 640 wide: 24 x 24.
      {0, 640, 480, 24, 24, 9, 631},
      // No ellipse: a plain rectangle.
      {0, 800, 600, 0, 0, 0, 800},
      // Ellipses larger than the window are cut to it: a full ellipse, its middle row whole.
      {50, 100, 100, 400, 400, 0, 100},
      {0, 100, 100, 400, 400, 43, 57},
  };
  for (const auto& c : cases) {
    const Span s = SpanOf(c.y, c.w, c.h, c.ew, c.eh);
    EXPECT_EQ(s.left, c.left) << "row " << c.y << " of " << c.w << " x " << c.h << " / " << c.ew;
    EXPECT_EQ(s.right, c.right) << "row " << c.y << " of " << c.w << " x " << c.h << " / " << c.ew;
  }
}

TEST(RoundRect, RowsOutsideTheRectangleAreEmpty) {
  for (int y : {-1, 380, 1000}) {
    const Span s = SpanOf(y, 350, 380, 30, 30);
    EXPECT_EQ(s.left, s.right) << y;
  }
  const Span none = SpanOf(0, 0, 0, 30, 30);
  EXPECT_EQ(none.left, none.right);
}

TEST(RoundRect, EveryRowIsSymmetricAndTheCutNeverGrowsTowardTheMiddle) {
  int previous = 1 << 30;
  for (int y = 0; y < 40; ++y) {
    const Span s = SpanOf(y, 120, 80, 31, 45);
    EXPECT_EQ(s.left, 120 - s.right) << y;
    EXPECT_LE(s.left, previous) << y;
    previous = s.left;
  }
}

}  // namespace
