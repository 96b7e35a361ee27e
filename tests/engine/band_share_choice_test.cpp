// The choice between sharing bands with the helper and painting alone, fed
// made-up timings: it takes turns first, keeps the helper only where it is
// clearly faster, and tries the other way again as the machine changes.
#include <gtest/gtest.h>

#include "engine/band_share_choice.h"

namespace {

// Runs `jobs` jobs through the choice, each costing what `cost` says for the way it took.
template <class Cost>
void RunJobs(BandShareChoice& c, int jobs, Cost cost, int* sharedJobs = nullptr) {
  for (int i = 0; i < jobs; ++i) {
    const bool share = c.ShareNext();
    if (sharedJobs) *sharedJobs += share;
    c.Record(share, cost(share));
  }
}

TEST(BandShareChoice, TheHelperIsKeptOnlyWhereItIsClearlyFaster) {
  const struct {
    double shared, alone;
    bool keeps;
  } cases[] = {
      {50, 100, true},   // a core to spare: half the time
      {89, 100, true},   // just inside the margin
      {92, 100, false},  // a little faster is not worth a second thread
      {100, 100, false},
      {108, 100, false},  // slower, as on a machine without a spare core
  };
  for (const auto& k : cases) {
    BandShareChoice c;
    int shared = 0;
    RunJobs(c, 2 * BandShareChoice::Samples, [&](bool s) { return s ? k.shared : k.alone; }, &shared);
    EXPECT_EQ(shared, BandShareChoice::Samples) << "the first jobs take turns";
    EXPECT_EQ(c.Sharing(), k.keeps) << k.shared << " against " << k.alone;
    // Decided: the jobs that follow go the chosen way.
    int later = 0;
    RunJobs(c, 50, [&](bool s) { return s ? k.shared : k.alone; }, &later);
    EXPECT_EQ(later, k.keeps ? 50 : 0) << k.shared << " against " << k.alone;
  }
}

TEST(BandShareChoice, OneSlowJobAmongTheTurnsDoesNotDecide) {
  BandShareChoice c;
  int job = 0;
  // Sharing is faster but for one job that stalled (the helper woke late).
  RunJobs(c, 2 * BandShareChoice::Samples, [&](bool s) { return s ? (++job == 2 ? 1000.0 : 50.0) : 100.0; });
  EXPECT_TRUE(c.Sharing());
}

TEST(BandShareChoice, TheOtherWayIsTimedAgainAndTakenWhenTheMachineChanges) {
  BandShareChoice c;
  RunJobs(c, 2 * BandShareChoice::Samples, [](bool s) { return s ? 50.0 : 100.0; });
  ASSERT_TRUE(c.Sharing());
  // Another program takes the spare core: the helper now slows the bands down.
  int shared = 0;
  const int jobs = BandShareChoice::RetryEvery + 2 * BandShareChoice::Samples;
  RunJobs(c, jobs, [](bool s) { return s ? 150.0 : 100.0; }, &shared);
  EXPECT_FALSE(c.Sharing());
  // The core comes back: the next retry finds sharing faster again.
  RunJobs(c, 2 * (BandShareChoice::RetryEvery + BandShareChoice::Samples), [](bool s) { return s ? 50.0 : 100.0; });
  EXPECT_TRUE(c.Sharing());
}

TEST(BandShareChoices, SmallJobsAndLargeOnesAreDecidedApart) {
  // Small repaints come one by one and pay for waking the helper; the full
  // repaints of a run find it awake. Their jobs come mixed, small ones first.
  BandShareChoices choices;
  const size_t small = BandShareChoices::LargeBytes / 4, large = BandShareChoices::LargeBytes + 1;
  for (int i = 0; i < 2 * BandShareChoice::Samples; ++i) {
    for (size_t bytes : {small, small, large}) {
      BandShareChoice& c = choices.For(bytes);
      const bool share = c.ShareNext();
      c.Record(share, bytes == small ? (share ? 300.0 : 100.0) : (share ? 60.0 : 100.0));
    }
  }
  EXPECT_FALSE(choices.For(small).Sharing());
  EXPECT_TRUE(choices.For(large).Sharing());
  EXPECT_TRUE(choices.Large().Sharing());
  EXPECT_EQ(&choices.For(BandShareChoices::LargeBytes), &choices.Large()) << "the boundary belongs to the large ones";
}

}  // namespace
