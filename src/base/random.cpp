#include "base/random.h"

namespace {
// A 64-bit linear congruential state: cheap, and the high bits are good enough
// for shuffles and colour draws.
uint64_t state = 1;

uint32_t Next32() {
  state = state * 6364136223846793005ULL + 1442695040888963407ULL;
  return static_cast<uint32_t>(state >> 32);
}

// A 64-bit finaliser with full avalanche (SplitMix64's).
uint64_t Scramble(uint64_t x) {
  x ^= x >> 30;
  x *= 0xBF58476D1CE4E5B9ULL;
  x ^= x >> 27;
  x *= 0x94D049BB133111EBULL;
  return x ^ (x >> 31);
}
}  // namespace

uint32_t MixSeed(uint64_t wallClockUs, uint32_t processId, uint32_t processorTimeMs) {
  uint64_t h = Scramble(wallClockUs + 0x9E3779B97F4A7C15ULL);
  h = Scramble(h ^ processId);
  h = Scramble(h ^ processorTimeMs);
  return static_cast<uint32_t>(h >> 32) ^ static_cast<uint32_t>(h);
}

void SeedRandom(uint32_t seed) {
  state = seed;
  Next32();
}

int Random15() { return static_cast<int>(Next32() >> 17); }

int32_t Random31() { return static_cast<int32_t>(Next32() >> 1); }
