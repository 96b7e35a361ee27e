#include "game/key_aim.h"

#include <gtest/gtest.h>

#include <cmath>

#include "game/shot.h"

namespace {

TEST(KeyAimTest, TheAimKeepsToTheDirectionsAClickInTheFieldGives) {
  // The field's innermost corners are the flattest clicks that fire.
  EXPECT_NEAR(MinAimAngle(), std::atan2(542.0 - 499, 576 - 294) * 180 / M_PI, 1e-9);
  EXPECT_NEAR(MaxAimAngle(), 180 - std::atan2(542.0 - 499, 294 - 14) * 180 / M_PI, 1e-9);
  const struct {
    int x, y;
    double angle;
  } clicks[] = {
      {294, 100, 90.0},          // straight up
      {576, 499, MinAimAngle()}, // bottom-right corner
      {14, 499, MaxAimAngle()},  // bottom-left corner
      {590, 560, MinAimAngle()}, // below the launcher, right: the flattest there is
      {0, 600, MaxAimAngle()},
      {494, 342, 45.0},
  };
  for (const auto& c : clicks) EXPECT_NEAR(AimAngleToward(c.x, c.y), c.angle, 1e-9) << c.x << "," << c.y;

  KeyAim aim;
  for (double asked : {-30.0, 0.0, MinAimAngle() - 0.01}) {
    aim.SetAngle(asked);
    EXPECT_EQ(aim.Angle(), MinAimAngle()) << asked;
  }
  for (double asked : {179.0, 270.0}) {
    aim.SetAngle(asked);
    EXPECT_EQ(aim.Angle(), MaxAimAngle()) << asked;
  }
}

TEST(KeyAimTest, AHeldKeyTurnsOneStepAtOnceAndOneEachTick) {
  KeyAim aim;
  aim.Press(AimTurn::Left, false);
  EXPECT_DOUBLE_EQ(aim.Angle(), 90 + AimTurnStep);
  aim.Press(AimTurn::Left, false);  // the keyboard's repeat
  EXPECT_DOUBLE_EQ(aim.Angle(), 90 + AimTurnStep);
  for (int i = 0; i < 10; ++i) EXPECT_TRUE(aim.Tick());
  EXPECT_DOUBLE_EQ(aim.Angle(), 90 + 11 * AimTurnStep);
  aim.SetFine(true);
  aim.Tick();
  EXPECT_DOUBLE_EQ(aim.Angle(), 90 + 11 * AimTurnStep + FineAimTurnStep);
  aim.Release(AimTurn::Right);  // not the held one
  EXPECT_TRUE(aim.Turning());
  aim.Release(AimTurn::Left);
  EXPECT_FALSE(aim.Tick());
  EXPECT_DOUBLE_EQ(aim.Angle(), 90 + 11 * AimTurnStep + FineAimTurnStep);

  // The other key takes over; at the end of the range the ticks change nothing.
  aim.Press(AimTurn::Right, true);
  EXPECT_DOUBLE_EQ(aim.Angle(), 90 + 11 * AimTurnStep);
  aim.SetFine(false);
  while (aim.Tick()) {
  }
  EXPECT_EQ(aim.Angle(), MinAimAngle());
}

TEST(KeyAimTest, TheAimPointFiresAlongTheAngle) {
  KeyAim aim;
  for (double angle = MinAimAngle(); angle <= MaxAimAngle(); angle += 0.37) {
    aim.SetAngle(angle);
    const Point p = aim.AimPoint();
    EXPECT_TRUE(ShotFires(p.x, p.y, true)) << angle;
    // Far enough out that whole pixels lose less than half a fine step.
    EXPECT_LT(std::fabs(AimAngleToward(p.x, p.y) - aim.Angle()), FineAimTurnStep / 2) << angle;
  }
}

TEST(KeyAimTest, TheGuideIsAShortRunOfDotsAlongTheAim) {
  KeyAim aim;
  const std::vector<Point> up = aim.Guide();
  ASSERT_EQ(up.size(), size_t(GuideDots));
  EXPECT_EQ(up.front(), (Point{294, 542 - GuideFirstDot}));
  EXPECT_EQ(up[1].y - up[0].y, -GuideDotSpacing);
  // Short of either wall even at the flattest aims: the guide shows no bounce.
  for (double angle : {MinAimAngle(), MaxAimAngle()}) {
    aim.SetAngle(angle);
    const std::vector<Point> flat = aim.Guide();
    ASSERT_EQ(flat.size(), size_t(GuideDots)) << angle;
    for (const Point& p : flat) {
      EXPECT_GT(p.x, LeftWallX);
      EXPECT_LT(p.x, RightWallX);
      EXPECT_NEAR(AimAngleToward(p.x, p.y), angle, 1.0) << angle;
    }
  }
}

}  // namespace
