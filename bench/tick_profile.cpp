// Steady play for callgrind, its cost collected only in the ticks of one
// ball-count bucket: two runs (say buckets 1 and 6) compared function by
// function show what grows with the board. Instruction counts repeat on a busy
// machine where times do not.
//
//   valgrind --tool=callgrind --collect-atstart=no build/bench/bench_tick_profile BUCKET [TICKS]
//
// Prints the ticks collected; divide the profile's counts by it.
#include <valgrind/callgrind.h>

#include <cstdio>
#include <cstdlib>

#include "autoplay_driver.h"
#include "tick_buckets.h"

int main(int argc, char** argv) {
  if (!RUNNING_ON_VALGRIND) {
    // make bench runs every benchmark: this one collects nothing outside callgrind.
    std::printf("run under valgrind --tool=callgrind --collect-atstart=no: %s BUCKET [TICKS]\n", argv[0]);
    return 0;
  }
  const int bucket = argc > 1 ? std::atoi(argv[1]) : 1;
  const long ticks = argc > 2 ? std::atol(argv[2]) : 60000;
  if (!AutoplayDriver::LoadPrototypes(PLINKET_GAME_DIR)) return 1;
  SeedRandom(3);
  AutoplayDriver driver{AutoplayOptions{}};
  driver.StartGame();
  long collected = 0;
  for (long i = 0; i < ticks; ++i) {
    const bool inBucket = std::min(TickBuckets::BallsOn(driver) / 20, TickBuckets::Count - 1) == bucket;
    if (inBucket) CALLGRIND_TOGGLE_COLLECT;
    driver.Step();
    if (inBucket) CALLGRIND_TOGGLE_COLLECT;
    collected += inBucket;
    if (driver.Ended()) {
      AutoplayTotals totals;
      driver.FinishGame(totals);
      driver.StartGame();
    }
  }
  driver.CloseGame();
  std::printf("bucket %s: %ld ticks collected\n", TickBuckets::Name(bucket).c_str(), collected);
  {
    EngineLockGuard lock(EngineLock());
    ReleaseResourceSets();
  }
  return 0;
}
