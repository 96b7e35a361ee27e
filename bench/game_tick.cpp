// Ticks of steady autoplay, each with the composition of its frame into the
// window's surface and presentation to the (offscreen) window.
#include <benchmark/benchmark.h>

#include "autoplay_driver.h"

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

// A full repaint of the game window with a filled board: what a resize or an expose costs.
void BM_GameWindowFullRepaint(benchmark::State& state) {
  if (!PrototypesLoaded(state)) return;
  SeedRandom(1);
  AutoplayOptions options;
  AutoplayDriver driver(options);
  driver.StartGame();
  for (int i = 0; i < 400; ++i) driver.Step();  // the first nine rows have grown in
  for (auto _ : state) driver.Window()->Render(true);
  driver.CloseGame();
}
BENCHMARK(BM_GameWindowFullRepaint)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
