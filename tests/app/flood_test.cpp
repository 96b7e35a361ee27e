// The frame clock keeps ticking the game while the main thread is flooded with
// the player's input: the race test of the whole program (make tsan runs it for
// 30 s with PLINKET_FLOOD_SECONDS=30).
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>

#include "play_script.h"

namespace {

int FloodSeconds() {
  const char* text = std::getenv("PLINKET_FLOOD_SECONDS");
  const int seconds = text ? std::atoi(text) : 0;
  return seconds > 0 ? seconds : 2;
}

TEST(FloodTest, PostedInputNeverStopsTheClockNorOverlapsItsTicks) {
  GameCopy copy;
  InProcessRun run(copy.Folder(), copy.DataHome());
  int ticksSeen = 0, shots = 0;
  const int code = run.Run([&](InProcessRun& r) {
    PlayScript play(r);
    Link<OGameWindow> game = play.CloseIntroForGame();
    ASSERT_NE(game, nullptr);
    WindowHandle handle;
    uint32_t firstTick = 0;
    {
      EngineLockGuard lock(EngineLock());
      handle = game->Handle();
      firstTick = game->LastTick();
    }
    uint32_t previousTick = firstTick;
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(FloodSeconds());
    for (int i = 0; std::chrono::steady_clock::now() < end; ++i) {
      // Sweeps of the field with a press now and then: every press the game takes is a shot.
      const LPARAM at = platform::MakeLParam(20 + (i * 7) % 540, 20 + (i * 13) % 440);
      platform::PostMessage(handle, platform::WM_MOUSEMOVE, 0, at);
      if (i % 50 == 0) {
        platform::PostMessage(handle, platform::WM_LBUTTONDOWN, platform::VK_LBUTTON, at);
        platform::PostMessage(handle, platform::WM_LBUTTONUP, 0, at);
        ++shots;
      }
      if (i % 200 == 0) {
        EngineLockGuard lock(EngineLock());
        if (!game) break;
        if (game->LastTick() != previousTick) ++ticksSeen;
        previousTick = game->LastTick();
      }
      if (i % 20 == 0) std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    {
      EngineLockGuard lock(EngineLock());
      ASSERT_TRUE(game);
      if (game->game.state.gameOverShown) return;  // a lost game ends through the quit request
    }
    play.QuitByButton(game);
  });
  EXPECT_EQ(code, 0);
  EXPECT_GT(shots, 0);
  EXPECT_GE(ticksSeen, FloodSeconds() * 2) << "the clock stalled under the flood";
}

}  // namespace
