// Ticks of steady autoplay, each with the composition of its frame into the
// window's surface and presentation to the (offscreen) window.
#include <benchmark/benchmark.h>

#include <string>

#include "autoplay_driver.h"
#include "frame_copy.h"
#include "tick_buckets.h"

namespace {

// The prototypes, loaded once for every benchmark; false (and the benchmark skipped) without them.
bool PrototypesLoaded(benchmark::State& state) {
  static const bool loaded = AutoplayDriver::LoadPrototypes(PLINKET_GAME_DIR);
  if (!loaded) state.SkipWithError("the game's clip files are missing");
  return loaded;
}

void BM_AutoplayTick(benchmark::State& state) {
  if (!PrototypesLoaded(state)) return;
  SeedRandom(1);
  AutoplayOptions options;
  options.speed = static_cast<int>(state.range(0));
  options.effects = state.range(1) != 0;
  AutoplayDriver driver(options);
  AutoplayTotals totals;
  driver.StartGame();
  for (auto _ : state) {
    driver.Step();
    if (driver.Ended()) {
      state.PauseTiming();
      driver.FinishGame(totals);
      driver.StartGame();
      state.ResumeTiming();
    }
  }
  driver.CloseGame();
  state.counters["violations"] = static_cast<double>(totals.violations + driver.violations);
}
BENCHMARK(BM_AutoplayTick)->Args({90, 1})->Args({1000, 1})->Args({1000, 0})->Iterations(200000);

// Steady play, each tick of the game window timed on its own (not the harness's
// checks and aiming) and counted by the number of balls on the board then: the
// cost of a tick should not grow with the board.
void BM_AutoplayTickByBalls(benchmark::State& state) {
  if (!PrototypesLoaded(state)) return;
  SeedRandom(3);
  AutoplayOptions options;
  AutoplayDriver driver(options);
  TickBuckets buckets;
  driver.StartGame();
  for (auto _ : state) {
    state.PauseTiming();
    const int balls = TickBuckets::BallsOn(driver);
    state.ResumeTiming();
    buckets.Step(driver, balls);
    if (driver.Ended()) {
      state.PauseTiming();
      AutoplayTotals totals;
      driver.FinishGame(totals);
      driver.StartGame();
      state.ResumeTiming();
    }
  }
  driver.CloseGame();
  for (int b = 0; b < TickBuckets::Count; ++b)
    if (buckets.ticks[b] > 0) state.counters["us_" + TickBuckets::Name(b)] = 1e6 * buckets.Mean(b);
}
BENCHMARK(BM_AutoplayTickByBalls)->Iterations(300000);


// A full repaint of the game window with a filled board: what a resize or an expose
// costs, at the logical size and (argument 150) at 1.5 times it.
void BM_GameWindowFullRepaint(benchmark::State& state) {
  if (!PrototypesLoaded(state)) return;
  SeedRandom(1);
  AutoplayOptions options;
  AutoplayDriver driver(options);
  driver.StartGame();
  for (int i = 0; i < 400; ++i) driver.Step();  // the first nine rows have grown in
  const int percent = static_cast<int>(state.range(0));
  if (percent != 100) {
    EngineLockGuard lock(EngineLock());
    driver.Window()->ResizeDisplay(800 * percent / 100, 600 * percent / 100);
  }
  for (auto _ : state) driver.Window()->Render(true);
  driver.CloseGame();
}
BENCHMARK(BM_GameWindowFullRepaint)->Arg(100)->Arg(150)->Unit(benchmark::kMicrosecond);

// A typical frame of the game window: one 32 x 32 ball moving among the board's.
void BM_GameWindowOneMover(benchmark::State& state) {
  if (!PrototypesLoaded(state)) return;
  SeedRandom(1);
  AutoplayOptions options;
  AutoplayDriver driver(options);
  driver.StartGame();
  for (int i = 0; i < 400; ++i) driver.Step();
  OGameWindow* w = driver.Window();
  OBall* mover = nullptr;
  for (OBall* b : w->game.cells)
    if (b) mover = b;
  if (!mover) {
    state.SkipWithError("no ball on the board");
    driver.CloseGame();
    return;
  }
  EngineLockGuard lock(EngineLock());
  w->Render(false);
  double dx = 3;
  for (auto _ : state) {
    if (mover->relX > 500 || mover->relX < 50) dx = -dx;
    mover->MoveBy(dx, 0, 0);
    w->Render(false);
  }
  driver.CloseGame();
}
BENCHMARK(BM_GameWindowOneMover);

}  // namespace

BENCHMARK_MAIN();
