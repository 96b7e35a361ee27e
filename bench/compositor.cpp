// Composition cost against the yardstick of copying one 800 x 600 24-bit frame.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "engine/frame_clock.h"
#include "engine/window.h"
#include "graphics/solid_rect.h"
#include "frame_copy.h"

namespace {

// Measures drawing on an offscreen window filled with 170 solid rectangles. Each benchmark builds
// its own scene before its timed loop: one repaints everything, the other shifts a single
// rectangle by three pixels and renders without forcing a full repaint.
struct Scene {
  OWindow* window = nullptr;
  std::vector<OSolidRect*> balls;

  Scene() {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    FrameClock::SetManual(true);
    window = new OWindow(nullptr, ScreenWindowSpec(800, 600, 0x00FFCCCC));
    window->Open();
    // 170 balls in the brick-wall layout of a full board.
    for (int i = 0; i < 170; ++i) {
      auto* ball = new OSolidRect(0x3070C0 + i);
      ball->SetSize(32, 32, 0);
      int row = i / 17, col = i % 17;
      // Odd rows shift right by half a ball: i = 18 gives row 1, column 1, so x = 61 and y = 45.
      ball->SetPosition(13 + col * 32 + (row % 2) * 16, 13 + row * 32, 0);
      window->Add(ball);
      balls.push_back(ball);
    }
    // Draws the new scene once here, so that this first frame stays out of the timings.
    window->Render(false);
  }
  ~Scene() { window->Close(); }
};

void BM_FullRepaint170(benchmark::State& state) {
  Scene scene;
  for (auto _ : state) scene.window->Render(true);
}
BENCHMARK(BM_FullRepaint170);

void BM_TypicalFrameOneMover(benchmark::State& state) {
  Scene scene;
  OSolidRect* mover = scene.balls[85];
  double dx = 3;
  for (auto _ : state) {
    if (mover->relX > 500 || mover->relX < 50) dx = -dx;
    mover->MoveBy(dx, 0, 0);
    scene.window->Render(false);
  }
}
BENCHMARK(BM_TypicalFrameOneMover);

}  // namespace

BENCHMARK_MAIN();
