// The frame's geometry: piece places, the wide window's click areas, the size steps.
#include <gtest/gtest.h>

#include "dialogs/ball_button.h"
#include "dialogs/frame_layout.h"

// Checks the frame's geometry and the ball buttons' tag arithmetic as plain functions: no window
// is opened. Each test walks a table of inputs and expected results, and the message of a failed
// check names the case. The cases sit on both sides of a bound, so a comparison changed from
// exclusive to inclusive shows up here. The tests share no state and can run in any order.
TEST(FrameLayout, PiecesHugTheEdgesWithCornersInFront) {
  struct Case {
    int piece;
    FramePiecePlace at;
  } cases[] = {
      {0, {0, 0, 0}},     {1, {19, 0, 1}},   {2, {316, 0, 0}},  {3, {326, 19, 1}},
      {4, {316, 280, 0}}, {5, {19, 290, 1}}, {6, {0, 280, 0}},  {7, {0, 19, 1}},
  };
  for (const Case& c : cases) {
    // The far places follow from the 336 x 300 size: corners at 336 - 20 = 316 and 300 - 20 = 280,
    // edges at 336 - 10 = 326 and 300 - 10 = 290. Corners have z 0 and edges z 1, the lower z
    // being in front.
    const FramePiecePlace p = FramePieceAt(c.piece, 336, 300);
    EXPECT_EQ(p.x, c.at.x) << "piece " << c.piece;
    EXPECT_EQ(p.y, c.at.y) << "piece " << c.piece;
    EXPECT_EQ(p.z, c.at.z) << "piece " << c.piece;
  }
}

TEST(FrameLayout, ClickAreasExistOnlyInsideTheirBoundsOfAWideWindow) {
  struct Case {
    double width;
    int x, y;
    FrameArea area;
  } cases[] = {
      {800, 600, 120, FrameArea::GamesPage}, {800, 591, 101, FrameArea::GamesPage},
      {800, 590, 120, FrameArea::None},      {800, 690, 120, FrameArea::None},
      {800, 600, 180, FrameArea::None},      {800, 775, 60, FrameArea::Enlarge},
      {800, 750, 60, FrameArea::None},       {800, 775, 80, FrameArea::None},
      {800, 775, 250, FrameArea::Shrink},    {800, 799, 231, FrameArea::Shrink},
      {800, 775, 270, FrameArea::None},      {800, 775, 150, FrameArea::None},
      // A dialog's client holds no such areas, even where its width reaches them.
      {336, 600, 120, FrameArea::None},      {600, 595, 120, FrameArea::None},
      {750, 600, 120, FrameArea::None},
  };
  // The lower bounds are exclusive: x 591 hits the games page and x 590 misses it.
  for (const Case& c : cases)
    EXPECT_EQ(FrameAreaAt(c.width, c.x, c.y), c.area) << c.width << " wide at (" << c.x << ", " << c.y << ")";
}

TEST(FrameLayout, SizesStepBetweenTheThreeFieldSizes) {
  struct Case {
    WindowSize from;
    bool enlarge;
    WindowSize to;
  } cases[] = {
      {{512, 384}, true, {640, 480}},  {{640, 480}, true, {800, 600}},  {{800, 600}, true, {800, 600}},
      {{800, 600}, false, {640, 480}}, {{640, 480}, false, {512, 384}}, {{512, 384}, false, {512, 384}},
      // Only the width counts: an odd height goes to the step's own.
      {{640, 500}, true, {800, 600}},  {{700, 525}, true, {700, 525}},  {{1024, 768}, false, {1024, 768}},
  };
  // A width that is no step, such as 700 or 1024, comes back unchanged with its own height.
  for (const Case& c : cases) {
    const WindowSize got = ResizeStep(c.from, c.enlarge);
    EXPECT_TRUE(got == c.to) << c.from.width << " x " << c.from.height << (c.enlarge ? " up" : " down") << " gave "
                             << got.width << " x " << got.height;
  }
  // Both values fit 30 per 800 of width, cut to a whole number: 512 * 30 / 800 = 19.2 gives 19.
  EXPECT_EQ(RoundedCornerFor(800), 30);
  EXPECT_EQ(RoundedCornerFor(512), 19);
}

TEST(BallButton, TagsPickTheBurstColourAndFragmentSize) {
  struct Case {
    int tag;
    bool ball;
    int colour, frame;
  } cases[] = {{5, false, 0, 0}, {9, false, 0, 0}, {10, true, 0, 9}, {13, true, 3, 9},
               {20, true, 0, 6}, {25, true, 5, 6}};
  for (const Case& c : cases) {
    EXPECT_EQ(IsBallButton(c.tag), c.ball) << "tag " << c.tag;
    // Tags below 10 have no burst, so the zeros in their rows are fillers and are not compared.
    if (!c.ball) continue;
    const BallButtonBurst b = BurstOfBallButton(c.tag);
    // The last digit is the colour and the tens pick the frame: 13 gives colour 3 and frame 9, 25
    // gives colour 5 and frame 6.
    EXPECT_EQ(b.colour, c.colour) << "tag " << c.tag;
    EXPECT_EQ(b.frame, c.frame) << "tag " << c.tag;
  }
}

TEST(FrameLayout, EnlargingStepsOnUpToTheLargestSizeAllowed) {
  struct Case {
    int from;
    bool enlarge;
    int largest;
    int to;
  } cases[] = {
      {800, true, 800, 800},    {800, true, 1600, 1000}, {1000, true, 1600, 1200}, {1200, true, 1600, 1600},
      {1600, true, 1600, 1600}, {1600, false, 1600, 1200}, {1000, false, 1600, 800}, {800, false, 1600, 640},
      {1000, true, 1000, 1000}, {2000, true, 3200, 2400}, {1024, true, 3200, 1024},
  };
  for (const Case& c : cases) {
    // The limit decides whether 800 may grow: it stays at 800 under a limit of 800, and goes to
    // 1000 under 1600.
    const WindowSize got = ResizeStep(WindowSize{c.from, c.from * 3 / 4}, c.enlarge, c.largest);
    EXPECT_EQ(got.width, c.to) << c.from << (c.enlarge ? " up" : " down") << " to at most " << c.largest;
    EXPECT_EQ(got.height, c.to * 3 / 4);
  }
}
