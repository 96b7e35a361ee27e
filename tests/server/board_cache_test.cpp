/*
 * Checks how long a cache of board pages answers for a query, who must reread once a page has run
 * out, and how many pages it holds. Times are passed in as plain milliseconds, so each case picks
 * the exact moment instead of waiting.
 */
#include "server/board_cache.h"

#include <gtest/gtest.h>

namespace {

BoardPage PageOf(int64_t total) { return BoardPage{total, {}}; }

TEST(BoardCache, KeepsASliceForItsLifetimeOnly) {
  BoardCache cache(1000);
  const BoardQuery week{1, 1797638400, 100, 0};
  EXPECT_FALSE(cache.Find(week, 5000));
  cache.Keep(week, PageOf(7), 5000);
  // Kept at 5000 with a lifetime of 1000, the page is 999 old here and still served; at 6000 it
  // has run out.
  ASSERT_TRUE(cache.Find(week, 5999));
  EXPECT_EQ(cache.Find(week, 5999)->total, 7);
  EXPECT_FALSE(cache.Find(week, 6000));
  EXPECT_FALSE(cache.Find(week, 4999)) << "a clock that went back keeps nothing";
  // Every part of the query is part of the key.
  cache.Keep(week, PageOf(7), 5000);
  for (const BoardQuery& other : {BoardQuery{2, 1797638400, 100, 0}, BoardQuery{1, 0, 100, 0},
                                  BoardQuery{1, 1797638400, 10, 0}, BoardQuery{1, 1797638400, 100, 100}})
    EXPECT_FALSE(cache.Find(other, 5001));
}

TEST(BoardCache, OneCallerRereadsASliceThatRanOutWhileTheOthersGetTheOldOne) {
  BoardCache cache(1000);
  const BoardQuery all{0, 0, 100, 0};
  cache.Keep(all, PageOf(7), 5000);
  struct Step {
    const char* what;
    int64_t nowMs;
    int keep;          // Keep a page of this total first; 0: none
    int64_t expected;  // the total Find gives; -1: nothing (the caller reads)
  } steps[] = {
      {"the first past its lifetime reads", 6000, 0, -1},
      {"the others meanwhile get the old slice", 6001, 0, 7},
      {"and still do later in that read's time", 6999, 0, 7},
      {"the read kept gives the new slice", 7000, 8, 8},
      {"which runs out in its turn", 8000, 0, -1},
      {"a read that never came back is given up after a lifetime", 9000, 0, -1},
      {"then the new reader's turn holds", 9001, 0, 8},
  };
  // The steps share one cache and build on each other, so their order matters: the empty answer at
  // 6000 is what lets 6001 get the old 7.
  for (const Step& step : steps) {
    if (step.keep) cache.Keep(all, PageOf(step.keep), step.nowMs);
    const std::shared_ptr<const BoardPage> found = cache.Find(all, step.nowMs);
    EXPECT_EQ(found ? found->total : -1, step.expected) << step.what;
  }
}

TEST(BoardCache, StaysBoundedAndKeepsNothingWithoutALifetime) {
  BoardCache cache(1000);
  for (int offset = 0; offset < 5000; ++offset) cache.Keep({0, 0, 1, offset}, PageOf(offset), 100);
  EXPECT_TRUE(cache.Find({0, 0, 1, 4999}, 100));
  int kept = 0;
  // Looked up at the same millisecond they were kept, so a page that is missing was dropped for
  // room, not for age.
  for (int offset = 0; offset < 5000; ++offset) kept += cache.Find({0, 0, 1, offset}, 100) != nullptr;
  EXPECT_LE(kept, 1024);

  BoardCache off(0);
  off.Keep({0, 0, 1, 0}, PageOf(1), 100);
  EXPECT_FALSE(off.Find({0, 0, 1, 0}, 100));
}

}  // namespace
