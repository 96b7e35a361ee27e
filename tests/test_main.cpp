// Every test program runs the real OS layer on SDL's headless drivers.
#include <gtest/gtest.h>
#include <cstdlib>

#include "engine/frame_clock.h"

int main(int argc, char** argv) {
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  setenv("SDL_AUDIODRIVER", "dummy", 0);
  FrameClock::SetManual(true);  // tests drive ticks with the times they choose
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
