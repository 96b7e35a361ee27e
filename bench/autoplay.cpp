// build/autoplay --games N --seed S [--skill 0|1|2] [--effects 0|1] [--speed FPS] [--digest 0|1]
// --digest 1 prints a digest of the frames shown: the same before and after a
// change to drawing that should not change a pixel.
#include <chrono>
#include <cstdio>
#include <cstring>

#include "autoplay_driver.h"

// Reads flag and value pairs into the options, loads the prototypes, then plays the games through
// one driver that adds each result to the same totals, and prints them. The generator is seeded
// once, before the first game, so later games carry on its sequence. Exit status is 2 for rejected
// arguments or failed loading, 1 when a violation was counted, otherwise 0.
int main(int argc, char** argv) {
  AutoplayOptions options;
  // The bound keeps argv[i + 1] a real argument for the value reads below.
  for (int i = 1; i + 1 < argc; i += 2) {
    if (!std::strcmp(argv[i], "--games")) options.games = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--seed")) options.seed = static_cast<uint32_t>(std::strtoul(argv[i + 1], nullptr, 10));
    else if (!std::strcmp(argv[i], "--skill")) options.skill = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--effects")) options.effects = std::atoi(argv[i + 1]) != 0;
    else if (!std::strcmp(argv[i], "--speed")) options.speed = std::atoi(argv[i + 1]);
    else if (!std::strcmp(argv[i], "--digest")) options.digest = std::atoi(argv[i + 1]) != 0;
    else {
      std::fprintf(stderr, "usage: autoplay --games N --seed S [--skill 0|1|2] [--effects 0|1] [--speed FPS] [--digest 0|1]\n");
      return 2;
    }
  }
  if (options.skill < 0 || options.skill > 2 || options.games < 0) return 2;
  if (!AutoplayDriver::LoadPrototypes(platform::ProgramFolder() + "/plinket")) return 2;
  SeedRandom(options.seed);
  AutoplayDriver driver(options);
  AutoplayTotals totals;
  const auto start = std::chrono::steady_clock::now();
  for (int i = 0; i < options.games; ++i) driver.PlayGame(totals);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  // The mean is an integer division, so 7 points over 2 games print as 3, and no counted games
  // print 0 instead of dividing by zero.
  std::printf("games=%d wins=%d losses=%d mean_score=%lld ticks=%lld ticks_per_s=%.0f violations=%ld\n", totals.games,
              totals.wins, totals.losses, totals.games ? totals.scoreSum / totals.games : 0, totals.ticks,
              seconds > 0 ? totals.ticks / seconds : 0.0, totals.violations);
  if (options.digest) std::printf("digest=%016llx\n", static_cast<unsigned long long>(totals.frameDigest));
  {
    // The sets were loaded under this lock too.
    EngineLockGuard lock(EngineLock());
    ReleaseResourceSets();
  }
  return totals.violations > 0 ? 1 : 0;
}
