/*
 * Checks two ways of choosing the window scale against tables of screens: one goes by the screen
 * size alone, the other starts from an asked or remembered scale and cuts it to the screen.
 */
#include "app/screen_fit.h"

#include <gtest/gtest.h>

namespace {

TEST(ScreenFitTest, TheWindowOpensAtTheLargestScaleThatFitsThreeQuartersOfTheScreen) {
  // The rows agree with a frame 600 high in three quarters of the height: 1080 leaves 810, or 1.35
  // frames, and 1.25 is expected.
  const struct {
    int width, height;
    double scale;
  } screens[] = {
      {640, 480, 1.0},    // narrower than the frame: the small-screen rule fills it instead
      {800, 600, 1.0},    {1024, 768, 1.0},   {1280, 720, 1.0},  {1366, 768, 1.0},  {1280, 1024, 1.25},
      {1440, 900, 1.0},   {1600, 900, 1.0},   {1680, 1050, 1.25}, {1920, 1080, 1.25}, {1920, 1200, 1.5},
      {2560, 1440, 1.5},  {2560, 1600, 2.0},  {3440, 1440, 1.5}, {3840, 2160, 2.5}, {5120, 2880, 3.0},
      {1000, 4000, 1.25},  // a tall screen: its width holds the frame back
  };
  for (const auto& s : screens)
    EXPECT_EQ(ChooseWindowScale(s.width, s.height), s.scale) << s.width << " x " << s.height;
}

TEST(ScreenFitTest, AnAskedOrRememberedScaleComesFirstButNeverPastTheScreen) {
  // Zero means none given. Asking 4 on 2560 x 1440 gives 2.25: the full height holds 2.4 frames.
  const struct {
    double asked, remembered;
    int width, height;
    double scale;
  } cases[] = {
      {0, 0, 2560, 1440, 1.5},  {2, 0, 2560, 1440, 2.0},  {0, 2, 2560, 1440, 2.0},  {1.25, 2, 2560, 1440, 1.25},
      {4, 0, 2560, 1440, 2.25}, {8, 0, 1920, 1080, 1.75}, {0, 0.64, 1920, 1080, 1.0}, {3, 0, 800, 600, 1.0},
      {0, 2.5, 1920, 1080, 1.75},
  };
  for (const auto& c : cases)
    EXPECT_EQ(OpeningWindowScale(c.asked, c.remembered, c.width, c.height), c.scale)
        << c.asked << " " << c.remembered << " on " << c.width << " x " << c.height;
}

}  // namespace
