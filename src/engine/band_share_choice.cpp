/*
 * Picks the faster way to paint from the median of each way's latest timings. The caller asks
 * ShareNext, does the job and hands its timing to Record, which calls Decide once both ways have
 * enough samples and again after each retry round.
 */
#include "engine/band_share_choice.h"

#include <algorithm>

double BandShareChoice::Timings::Median() const {
  const int n = std::min(count, Samples);
  if (n == 0) return 0;
  double sorted[Samples];
  for (int i = 0; i < n; ++i) {  // a handful: sorted as they are put in
    int j = i;
    for (; j > 0 && sorted[j - 1] > seconds[i]; --j) sorted[j] = sorted[j - 1];
    sorted[j] = seconds[i];
  }
  return n % 2 ? sorted[n / 2] : 0.5 * (sorted[n / 2 - 1] + sorted[n / 2]);
}

bool BandShareChoice::ShareNext() const {
  if (!decided) return shared.count <= alone.count;  // taking turns, sharing first
  return retriesLeft > 0 ? !share : share;
}

void BandShareChoice::Record(bool wasShared, double secondsPerBand) {
  Timings& t = wasShared ? shared : alone;
  // A ring: the seventh timing overwrites slot 0.
  t.seconds[t.count % Samples] = secondsPerBand;
  ++t.count;
  if (!decided) {
    if (shared.count >= Samples && alone.count >= Samples) Decide();
    return;
  }
  if (retriesLeft > 0) {
    // Only jobs done the other way count down; three of them renew half its samples.
    if (wasShared != share && --retriesLeft == 0) Decide();
    return;
  }
  if (++sinceDecision >= RetryEvery) retriesLeft = Samples / 2;
}

void BandShareChoice::Decide() {
  decided = true;
  // With alone at 10, sharing needs 9 or less.
  share = shared.Median() <= Margin * alone.Median();
  sinceDecision = 0;
  retriesLeft = 0;
}
