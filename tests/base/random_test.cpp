#include <gtest/gtest.h>

#include <bitset>
#include <set>
#include <vector>

#include "base/random.h"

namespace {

struct Start {
  uint64_t wallClockUs;
  uint32_t processId;
  uint32_t processorTimeMs;
};

int BitsApart(uint32_t a, uint32_t b) { return static_cast<int>(std::bitset<32>(a ^ b).count()); }

}  // namespace

// Starts that differ in one thing only, by the least step: the processor time
// alone at start-up spans a few milliseconds from one run to the next, and two
// starts in the same microsecond differ by their process.
TEST(RandomTest, StartUpSeedsDifferWhenAnyOneTraitDiffersByItsLeastStep) {
  const Start base{1700000000000000ULL, 4242, 11};
  const std::vector<Start> starts = {
      base,
      {base.wallClockUs + 1, base.processId, base.processorTimeMs},
      {base.wallClockUs + 1000000, base.processId, base.processorTimeMs},
      {base.wallClockUs, base.processId + 1, base.processorTimeMs},
      {base.wallClockUs, base.processId, base.processorTimeMs + 1},
      {base.wallClockUs, base.processId, 9},
      {base.wallClockUs, base.processId, 14},
      {0, 0, 0},
      {0, 1, 0},
      {1, 0, 0},
      {0, 0, 1},
  };
  const uint32_t baseSeed = MixSeed(base.wallClockUs, base.processId, base.processorTimeMs);
  std::set<uint32_t> seeds;
  for (const Start& s : starts) {
    const uint32_t seed = MixSeed(s.wallClockUs, s.processId, s.processorTimeMs);
    seeds.insert(seed);
    EXPECT_EQ(seed, MixSeed(s.wallClockUs, s.processId, s.processorTimeMs)) << "a seed is a function of its start";
    // One step of one trait moves about half the seed's bits, not a few low ones.
    if (seed != baseSeed) {
      EXPECT_GE(BitsApart(seed, baseSeed), 6) << s.wallClockUs << " " << s.processId << " " << s.processorTimeMs;
    }
  }
  EXPECT_EQ(seeds.size(), starts.size());
}

