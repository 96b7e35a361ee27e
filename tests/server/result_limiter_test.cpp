/*
 * Checks that results are counted for each sender and clock minute, and that a limit of 0 turns
 * the counting off.
 */
#include "server/result_limiter.h"

#include <gtest/gtest.h>

namespace {

TEST(ResultLimiter, TurnsAwayTheResultPastTheLimitAndLetsTheNextMinuteThrough) {
  ResultLimiter limiter(3);
  const int64_t minute = 1797638400;  // a full minute
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(limiter.Admit("a", minute + 10 + i)) << i;
  EXPECT_FALSE(limiter.Admit("a", minute + 59));
  EXPECT_TRUE(limiter.Admit("b", minute + 59)) << "another sender has its own count";
  // One second after the refusal a new minute begins, so the sender has three more; the fourth, at
  // 119, is refused.
  EXPECT_TRUE(limiter.Admit("a", minute + 60));
  EXPECT_TRUE(limiter.Admit("a", minute + 61));
  EXPECT_TRUE(limiter.Admit("a", minute + 62));
  EXPECT_FALSE(limiter.Admit("a", minute + 119));
}

TEST(ResultLimiter, ZeroMeansNoLimit) {
  ResultLimiter limiter(0);
  for (int i = 0; i < 1000; ++i) ASSERT_TRUE(limiter.Admit("a", 100));
}

}  // namespace
