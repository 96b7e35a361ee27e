/*
 * Turns removed balls into points, with a caller-owned counter carrying a run from one
 * AddScorePoints call to the next.
 */
#include "game/scoring.h"

int32_t burstCounter = 1;

// Whole-number division: n = 3 gives 2 / 3 = 0 and 10 points, n = 4 gives 1 and 20.
int32_t BurstPoints(int32_t n) { return BurstBasePoints + BurstBasePoints * ((n - 1) / BurstMinimum); }

int32_t AvalanchePoints(int32_t n) {
  return AvalancheBasePoints + AvalancheBasePoints * ((n - 1) / BurstMinimum);
}

int32_t AddScorePoints(int32_t kind, int32_t& counter) {
  switch (kind) {
    case Burst:
      return BurstPoints(counter++);
    case Avalanche:
      return AvalanchePoints(counter++);
    case RemovalNone:
      counter = 1;
      return 0;
    default:
      return 0;
  }
}

int32_t RunPoints(int32_t kind, int32_t n) {
  int32_t counter = 1;
  int32_t total = 0;
  // Four Burst balls give 10 + 10 + 10 + 20 = 50.
  for (int32_t i = 0; i < n; ++i) total += AddScorePoints(kind, counter);
  return total;
}

int32_t ColourBonus(int32_t coloursLeft) { return ColourBonusStep * (ColourCount - coloursLeft); }

