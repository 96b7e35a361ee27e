#include "base/random.h"

namespace {
// A 64-bit linear congruential state: cheap, and the high bits are good enough
// for shuffles and colour draws.
uint64_t state = 1;

uint32_t Next32() {
  state = state * 6364136223846793005ULL + 1442695040888963407ULL;
  return static_cast<uint32_t>(state >> 32);
}
}  // namespace

void SeedRandom(uint32_t seed) {
  state = seed;
  Next32();
}

int Random15() { return static_cast<int>(Next32() >> 17); }

int32_t Random31() { return static_cast<int32_t>(Next32() >> 1); }
