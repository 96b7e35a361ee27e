// Bursts of jobs on the helper threads: every job done once, its results there
// when the burst returns, bursts one after another on the same helpers.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/job_threads.h"

namespace {

TEST(JobThreads, EveryJobRunsOnceAndItsResultIsThereWhenTheBurstReturns) {
  const struct {
    int count, helpers;
  } cases[] = {{0, 4}, {1, 4}, {2, 0}, {3, 1}, {40, 4}, {500, 2}, {7, 64}};
  for (const auto& c : cases) {
    std::vector<std::atomic<int>> runs(size_t(c.count) + 1);
    std::vector<int> results(size_t(c.count) + 1, 0);  // written by the jobs, plainly
    RunJobsOnThreads(c.count, c.helpers, [&](int i) {
      runs[size_t(i)].fetch_add(1);
      results[size_t(i)] = i * 3 + 1;
    });
    for (int i = 0; i < c.count; ++i) {
      EXPECT_EQ(runs[size_t(i)].load(), 1) << c.count << " jobs, job " << i;
      EXPECT_EQ(results[size_t(i)], i * 3 + 1) << c.count << " jobs, job " << i;
    }
    EXPECT_EQ(runs[size_t(c.count)].load(), 0) << "no job past the count";
  }
}

TEST(JobThreads, ABurstReturnsOnlyOnceTheJobsItsHelpersTookAreDone) {
  // Slow jobs: the caller runs out of jobs while helpers are still in theirs.
  for (int burst = 0; burst < 20; ++burst) {
    std::vector<int> finished(8, 0);
    RunJobsOnThreads(8, 3, [&](int i) {
      std::this_thread::sleep_for(std::chrono::microseconds(i % 2 ? 50 : 400));
      finished[size_t(i)] = 1;
    });
    for (int i = 0; i < 8; ++i) ASSERT_EQ(finished[size_t(i)], 1) << "burst " << burst << ", job " << i;
  }
}

}  // namespace
