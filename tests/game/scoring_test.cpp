/*
 * Checks the points for removed balls, the bonus for colours gone and the names of the skill
 * levels. Points depend on a ball's place in its run, which AddScorePoints keeps in a counter
 * passed by reference; RunPoints gives the total for a whole run at once. The tables hold worked
 * results, so a change to the scoring rule has to be carried into them by hand.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "game/scoring.h"

namespace {

struct PointsCase {
  int32_t n;
  int32_t burst;
  int32_t avalanche;
};

class BallPointsTest : public ::testing::TestWithParam<PointsCase> {};

TEST_P(BallPointsTest, RiseEveryThirdBall) {
  EXPECT_EQ(BurstPoints(GetParam().n), GetParam().burst);
  EXPECT_EQ(AvalanchePoints(GetParam().n), GetParam().avalanche);
}

// A ball scores 10 x (1 + (n - 1) / 3) in whole numbers, ten times that in an avalanche. Ball 13
// gives 10 x (1 + 4) = 50.
INSTANTIATE_TEST_SUITE_P(Runs, BallPointsTest,
                         ::testing::Values(PointsCase{1, 10, 100}, PointsCase{3, 10, 100}, PointsCase{4, 20, 200},
                                           PointsCase{6, 20, 200}, PointsCase{7, 30, 300},
                                           PointsCase{13, 50, 500}));

struct RunCase {
  int32_t kind;
  int32_t balls;
  int32_t points;
};

class RunPointsTest : public ::testing::TestWithParam<RunCase> {};

TEST_P(RunPointsTest, AddsUpOneShot) { EXPECT_EQ(RunPoints(GetParam().kind, GetParam().balls), GetParam().points); }

// Five burst balls give 3 x 10 + 2 x 20 = 70, and ten give 30 + 60 + 90 + 40 = 220.
INSTANTIATE_TEST_SUITE_P(Runs, RunPointsTest,
                         ::testing::Values(RunCase{Burst, 13, 350}, RunCase{Burst, 10, 220}, RunCase{Burst, 5, 70},
                                           RunCase{Burst, 3, 30}, RunCase{Avalanche, 13, 3500},
                                           RunCase{Avalanche, 1, 100}, RunCase{RemovalNone, 4, 0}));

TEST(AddScorePointsTest, KindsMoveTheRunCounterAsTheyShould) {
  // Starting at 5 shows that a redraw leaves the counter alone, while RemovalNone sets it back to
  // 1 for the next shot. The unknown kind 7 scores nothing and moves nothing.
  int32_t counter = 5;
  EXPECT_EQ(AddScorePoints(ScoreRedraw, counter), 0);
  EXPECT_EQ(counter, 5);
  EXPECT_EQ(AddScorePoints(Burst, counter), 20);
  EXPECT_EQ(counter, 6);
  EXPECT_EQ(AddScorePoints(Avalanche, counter), 200);
  EXPECT_EQ(counter, 7);
  EXPECT_EQ(AddScorePoints(RemovalNone, counter), 0);
  EXPECT_EQ(counter, 1);
  EXPECT_EQ(AddScorePoints(Burst, counter), 10);
  EXPECT_EQ(AddScorePoints(7, counter), 0);
  EXPECT_EQ(counter, 2);
}

TEST(AddScorePointsTest, TwoShotsOfFiveScoreLessThanOneOfTen) {
  const int32_t saved = burstCounter;
  burstCounter = 42;  // the process-wide counter must not move for a counter of its own
  int32_t counter = 1;
  int32_t score = 0;
  for (int shot = 0; shot < 2; ++shot) {
    score += AddScorePoints(RemovalNone, counter);
    for (int ball = 0; ball < 5; ++ball) score += AddScorePoints(Burst, counter);
  }
  EXPECT_EQ(score, 140);
  EXPECT_EQ(burstCounter, 42);
  burstCounter = saved;
}

struct BonusCase {
  int32_t coloursLeft;
  int32_t bonus;
};

class ColourBonusTest : public ::testing::TestWithParam<BonusCase> {};

TEST_P(ColourBonusTest, GrowsWithEveryColourGone) {
  EXPECT_EQ(ColourBonus(GetParam().coloursLeft), GetParam().bonus);
}

// The bonus is 10000 for each of the six colours that is gone, so four left give 2 x 10000.
INSTANTIATE_TEST_SUITE_P(Colours, ColourBonusTest,
                         ::testing::Values(BonusCase{5, 10000}, BonusCase{4, 20000}, BonusCase{1, 50000},
                                           BonusCase{0, 60000}));

TEST(SkillNamesTest, NamesEachLevel) {
  EXPECT_STREQ(SkillNames[0], "Novice");
  EXPECT_STREQ(SkillNames[1], "Expert");
  EXPECT_STREQ(SkillNames[2], "Master");
  EXPECT_EQ(sizeof(SkillNames[0]), 20u);
  EXPECT_STREQ(SkillName(2), "Master");
  EXPECT_STREQ(SkillName(3), "Novice");
  EXPECT_STREQ(SkillName(-1), "Novice");
}

}  // namespace
