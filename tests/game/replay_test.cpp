// Autoplay replays a seed exactly, effects and all: nothing the game does may
// depend on when it is played or on where its objects lie in memory, and both
// differ between the two runs of one process.
#include <gtest/gtest.h>

#include "../../bench/autoplay_driver.h"

namespace {

struct Replay {
  AutoplayTotals totals;
  std::vector<long long> ticksPerGame, scorePerGame;
};

Replay Play(uint32_t seed, int games) {
  SeedRandom(seed);
  AutoplayOptions options;
  options.effects = true;
  AutoplayDriver driver(options);
  Replay r;
  for (int i = 0; i < games; ++i) {
    const long long ticksBefore = r.totals.ticks, scoreBefore = r.totals.scoreSum;
    driver.PlayGame(r.totals);
    r.ticksPerGame.push_back(r.totals.ticks - ticksBefore);
    r.scorePerGame.push_back(r.totals.scoreSum - scoreBefore);
  }
  return r;
}

TEST(Replay, TwoGamesOfOneSeedWithEffectsAgreeInScoreAndTicks) {
  ASSERT_TRUE(AutoplayDriver::LoadPrototypes(PLINKET_GAME_DIR));
  const Replay first = Play(7, 2);
  const Replay second = Play(7, 2);
  EXPECT_EQ(first.totals.violations, 0);
  EXPECT_GT(first.totals.ticks, 0);
  EXPECT_EQ(first.scorePerGame, second.scorePerGame);
  EXPECT_EQ(first.ticksPerGame, second.ticksPerGame);
  EXPECT_EQ(first.totals.wins, second.totals.wins);
  EngineLockGuard lock(EngineLock());
  ReleaseResourceSets();
}

}  // namespace
