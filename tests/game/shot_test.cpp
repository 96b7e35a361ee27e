/*
 * Checks how a click becomes a shot and how the ball then flies. AimShot turns a board and an aim
 * into waypoints, namely the wall bounces, a stop point and the target cell, and FlightStep uses
 * that list up tick by tick until the ball lands. The early tests take the parts one at a time
 * with fixed numbers; the last ones run whole flights through Fly, which needs AimShot's path
 * first. Aims and line distances refer to ball centres, while waypoints are upper left corners, 16
 * pixels less on both axes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "base/random.h"
#include "board_builder.h"
#include "game/shot.h"

// gtest finds this through the namespace of Point, so it has to stay outside the unnamed namespace
// below. Failed comparisons then show coordinates instead of raw bytes.
void PrintTo(const Point& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

namespace {

std::vector<Point> AsVector(const std::deque<Point>& path) { return std::vector<Point>(path.begin(), path.end()); }

struct FireCase {
  int x;
  int y;
  bool resting;
  bool fires;
};

class ShotFiresTest : public ::testing::TestWithParam<FireCase> {};

TEST_P(ShotFiresTest, OnlyStrictlyInsideTheFieldWithAReadyBall) {
  const FireCase& c = GetParam();
  EXPECT_EQ(ShotFires(c.x, c.y, c.resting), c.fires) << c.x << "," << c.y;
}

// The edges themselves are outside: 13 and 577 across, 13 and 500 down. A ball that is not resting
// blocks a shot from a point that would otherwise fire.
INSTANTIATE_TEST_SUITE_P(Clicks, ShotFiresTest,
                         ::testing::Values(FireCase{13, 200, true, false}, FireCase{577, 200, true, false},
                                           FireCase{300, 13, true, false}, FireCase{300, 500, true, false},
                                           FireCase{14, 14, true, true}, FireCase{576, 499, true, true},
                                           FireCase{300, 200, false, false}, FireCase{300, 600, true, false}));

struct PathCase {
  // Becomes part of the test's name, so it must be unique in the table and hold only letters,
  // digits and underscores.
  const char* name;
  BoardView board;
  int aimX;
  int aimY;
  // In straight_up_hits_near_ball the ball's centre is (301, 189), 7 pixels off the line x = 294.
  // Contact comes sqrt(32 x 32 - 7 x 7) = 31.2 pixels below it, so the shot's centre stops at y
  // 220.2 and its corner at 204.
  std::vector<Point> path;
  int targetCell;
};

class ComputeShotPathTest : public ::testing::TestWithParam<PathCase> {};

TEST_P(ComputeShotPathTest, EndsWithAStopPointAndTheCell) {
  const PathCase& c = GetParam();
  std::deque<Point> shotPath;
  // -2 is neither a cell nor the -1 of a failed shot, so a result that was not written cannot
  // pass.
  int32_t targetCell = -2;
  ASSERT_TRUE(AimShot(c.board, c.aimX, c.aimY, shotPath, targetCell));
  EXPECT_EQ(AsVector(shotPath), c.path);
  EXPECT_EQ(targetCell, c.targetCell);
}

// The left shot starts at centre (294, 542) and rises 142 pixels for every 194 across. It meets
// the wall line x = 29 after 265 pixels, having risen 194, which gives y 348 and a corner at 332.
INSTANTIATE_TEST_SUITE_P(
    Shots, ComputeShotPathTest,
    ::testing::Values(
        // Straight above the launcher centre: vertical line, no wall considered.
        PathCase{"straight_up", BoardWith({}), 294, 499, {{278, 13}, {269, 13}}, 8},
        // A ball 7 pixels off the line stops it; one 23 pixels off is passed.
        PathCase{"straight_up_hits_near_ball", BoardWith({{8, 5, 0}}), 294, 300, {{278, 204}, {269, 205}},
                 CellIndex(8, 6)},
        PathCase{"straight_up_passes_ball_23_px_off", BoardWith({{9, 4, 0}}), 294, 300, {{278, 13}, {269, 13}},
                 8},
        // Aimed at a ball's very centre: the contact is one diameter short of it.
        PathCase{"aimed_at_a_ball_centre", BoardWith({{8, 5, 0}}), 301, 189, {{284, 204}, {269, 205}},
                 CellIndex(8, 6)},
        // Meets the left wall at y 348, then the mirrored line reaches the top.
        PathCase{"left_shot_bounces", BoardWith({}), 100, 400, {{13, 332}, {449, 13}, {461, 13}}, 14},
        PathCase{"right_shot_bounces", BoardWith({}), 488, 400, {{545, 330}, {111, 13}, {109, 13}}, 3},
        // Into an empty area: the nearest free cell, touching nothing.
        PathCase{"settles_in_empty_area", BoardWith({{0, 0, 1}, {16, 0, 1}}), 294, 250, {{278, 13}, {269, 13}},
                 8}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(ComputeShotPathTest, ShallowShotsZigZagBetweenTheWalls) {
  std::deque<Point> shotPath;
  int32_t targetCell = 0;
  ASSERT_TRUE(AimShot(BoardWith({}), 20, 480, shotPath, targetCell));
  ASSERT_GE(shotPath.size(), 4u);
  int expectedWallX = LeftWallX - HalfCell;
  int lastY = LauncherY;
  // The last two points are the stop point and the cell, so only those before them are bounces.
  // Comparing i + 2 with the size avoids the unsigned wrap that size - 2 would give on a short
  // path.
  for (size_t i = 0; i + 2 < shotPath.size(); ++i) {
    EXPECT_EQ(shotPath[i].x, expectedWallX) << i;
    EXPECT_LT(shotPath[i].y, lastY) << i;
    lastY = shotPath[i].y;
    expectedWallX = (expectedWallX == LeftWallX - HalfCell) ? RightWallX - HalfCell : LeftWallX - HalfCell;
  }
  EXPECT_EQ(shotPath[shotPath.size() - 2].y, BoardTop);
  EXPECT_EQ(shotPath.back(), CellPosition(targetCell));
}

// An aim on the lowest row within three pixels of a side meets the wall just
// below the field; the ball bounces there instead of heading far outside.
class OpenCornerTest : public ::testing::TestWithParam<int> {};

TEST_P(OpenCornerTest, BouncesOffTheNearWall) {
  const int aimX = GetParam();
  std::deque<Point> shotPath;
  int32_t targetCell = 0;
  ASSERT_TRUE(AimShot(BoardWith({}), aimX, 499, shotPath, targetCell));
  ASSERT_GE(shotPath.size(), 3u);
  const int wallX = aimX < 294 ? LeftWallX - HalfCell : RightWallX - HalfCell;
  EXPECT_EQ(shotPath.front().x, wallX);
  // For aim 14 the line rises 43 pixels over the 280 from the launcher centre. The wall line at x
  // 29 is 265 away, so the ball meets it at 542 - 265 x 43 / 280 = 501.3, below the lowest row
  // that accepts a click.
  EXPECT_EQ(shotPath.front().y, 501 - HalfCell);
  for (const Point& p : shotPath) {
    EXPECT_GE(p.x, BoardLeft);
    EXPECT_LE(p.x, BoardRight - CellSize);
  }
  EXPECT_EQ(shotPath[shotPath.size() - 2].y, BoardTop);
}

INSTANTIATE_TEST_SUITE_P(Corners, OpenCornerTest, ::testing::Values(14, 15, 16, 575, 576));

TEST(ComputeShotPathTest, FullBoardGivesNoShot) {
  BoardView board;
  board.colour.fill(3);
  // The leftover point shows that a failed shot empties the path instead of leaving the old one in
  // place.
  std::deque<Point> shotPath{{1, 1}};
  int32_t targetCell = 0;
  EXPECT_FALSE(AimShot(board, 294, 200, shotPath, targetCell));
  EXPECT_TRUE(shotPath.empty());
  EXPECT_EQ(targetCell, -1);
}

struct StopCase {
  double topDistance;
  double contactDistance;
  bool contactWins;
};

class ShotStopPointTest : public ::testing::TestWithParam<StopCase> {};

TEST_P(ShotStopPointTest, EqualDistancesChooseTheContact) {
  const Point top{100, 29};
  const Point contact{120, 60};
  const StopCase& c = GetParam();
  EXPECT_EQ(ShotStopPoint(top, c.topDistance, contact, c.contactDistance), c.contactWins ? contact : top);
}

// The nearer point wins and a tie goes to the contact. With the largest double as contact distance
// the top point is chosen.
INSTANTIATE_TEST_SUITE_P(Distances, ShotStopPointTest,
                         ::testing::Values(StopCase{400.0, 400.0, true}, StopCase{399.0, 400.0, false},
                                           StopCase{401.0, 400.0, true},
                                           StopCase{400.0, std::numeric_limits<double>::max(), false}));

struct WayCase {
  const char* name;
  // The line is k * x + y + c = 0, so k is the slope with its sign turned. For the vertical cases
  // c = -542 - k * 294 puts the line through the launcher centre (294, 542).
  double k;
  double c;
  double cx;
  double cy;
  bool inTheWay;
};

class BallInTheWayTest : public ::testing::TestWithParam<WayCase> {};

TEST_P(BallInTheWayTest, CloserThan22Point4Pixels) {
  const WayCase& w = GetParam();
  EXPECT_EQ(BallInTheWay(w.k, w.c, w.cx, w.cy), w.inTheWay);
}

// Horizontal line y = 100 (c = -100) and the vertical line x = 294 of a straight-up shot.
INSTANTIATE_TEST_SUITE_P(
    Distances, BallInTheWayTest,
    ::testing::Values(WayCase{"on_the_line", 0.0, -100.0, 50.0, 100.0, true},
                      WayCase{"just_inside", 0.0, -100.0, 50.0, 122.39, true},
                      WayCase{"exactly_22_4_below", 0.0, -100.0, 50.0, 122.4, false},
                      WayCase{"exactly_22_4_above", 0.0, -100.0, 50.0, 77.6, false},
                      WayCase{"vertical_22_3", VerticalSlope, -542.0 - VerticalSlope * 294, 316.3, 300.0, true},
                      WayCase{"vertical_22_5", VerticalSlope, -542.0 - VerticalSlope * 294, 271.5, 300.0, false}),
    [](const auto& info) { return std::string(info.param.name); });

struct VelocityCase {
  int x0, y0, x1, y1;
  double speed;
  double vx, vy;
};

class VelocityTowardTest : public ::testing::TestWithParam<VelocityCase> {};

TEST_P(VelocityTowardTest, PointsAtTheTargetWithTheSpeed) {
  const VelocityCase& c = GetParam();
  const Velocity v = VelocityToward(c.x0, c.y0, c.x1, c.y1, c.speed);
  EXPECT_NEAR(v.vx, c.vx, 1e-12);
  EXPECT_NEAR(v.vy, c.vy, 1e-12);
}

// The difference is scaled to the wanted speed: (-6, 8) is 10 long, so speed 20 doubles it to
// (-12, 16). Equal points have no direction and must give zero velocity, not a division by zero.
INSTANTIATE_TEST_SUITE_P(Vectors, VelocityTowardTest,
                         ::testing::Values(VelocityCase{0, 0, 0, 10, 15.0, 0.0, 15.0},
                                           VelocityCase{0, 10, 0, 0, 15.0, 0.0, -15.0},
                                           VelocityCase{5, 5, 5, 5, 15.0, 0.0, 0.0},
                                           VelocityCase{0, 0, 3, -4, 5.0, 3.0, -4.0},
                                           VelocityCase{10, 0, 0, 0, 2.0, -2.0, 0.0},
                                           VelocityCase{0, 0, -6, 8, 20.0, -12.0, 16.0}));

struct SpeedCase {
  // Squared distance to the cell. Speed grows with it in a straight line from 7.5 at 0 to 15 at
  // 6912, so 2304, a third of the way, gives 10.
  int64_t d2;
  double speed;
};

class ApproachSpeedTest : public ::testing::TestWithParam<SpeedCase> {};

TEST_P(ApproachSpeedTest, SlowsToHalfSpeedAtTheCell) {
  EXPECT_DOUBLE_EQ(ApproachSpeed(GetParam().d2), GetParam().speed);
}

INSTANTIATE_TEST_SUITE_P(Distances, ApproachSpeedTest,
                         ::testing::Values(SpeedCase{0, 7.5}, SpeedCase{2304, 10.0}, SpeedCase{3456, 11.25},
                                           SpeedCase{6912, 15.0}));

struct WallStepCase {
  double x;
  double y;
  bool bounces;
};

class FlightWallTest : public ::testing::TestWithParam<WallStepCase> {};

TEST_P(FlightWallTest, BouncesWithinTenPixelsOnBothAxes) {
  const WallStepCase& c = GetParam();
  // Three waypoints are left, so the first is still a wall bounce. Being exactly 10 pixels away on
  // one axis is already too far, as the last two table rows show.
  std::deque<Point> shotPath{{13, 300}, {200, 13}, {205, 13}};
  FlyingBall ball{c.x, c.y, -12.0, -9.0};
  const FlightStepResult result = FlightStep(ball, shotPath);
  EXPECT_EQ(result.bounced, c.bounces);
  EXPECT_FALSE(result.landed);
  if (c.bounces) {
    // A bounce puts the ball on the waypoint, which stops small misses from adding up, turns only
    // vx round and removes the waypoint.
    EXPECT_EQ(ball.x, 13.0);
    EXPECT_EQ(ball.y, 300.0);
    EXPECT_EQ(ball.vx, 12.0);
    EXPECT_EQ(ball.vy, -9.0);
    EXPECT_EQ(shotPath.size(), 2u);
  } else {
    EXPECT_EQ(ball.vx, -12.0);
    EXPECT_EQ(shotPath.size(), 3u);
  }
}

INSTANTIATE_TEST_SUITE_P(Positions, FlightWallTest,
                         ::testing::Values(WallStepCase{22.9, 309.9, true}, WallStepCase{3.1, 290.1, true},
                                           WallStepCase{23.0, 300.0, false}, WallStepCase{13.0, 310.0, false}));

// Steps a fired ball the way the game does: steer, then the engine moves it.
struct Flight {
  int ticks = 0;
  bool landed = false;
  int bounces = 0;
  std::vector<double> approachSpeeds;
  FlyingBall ball;
};

// Takes the path by value because FlightStep removes waypoints, so the caller can still count the
// original ones. The path must not be empty, and a flight that reaches maxTicks comes back with
// landed false.
Flight Fly(std::deque<Point> shotPath, int maxTicks) {
  Flight flight;
  flight.ball.x = LauncherX;
  flight.ball.y = LauncherY;
  const Velocity v = VelocityToward(LauncherX, LauncherY, shotPath.front().x, shotPath.front().y, ShotSpeed);
  flight.ball.vx = v.vx;
  flight.ball.vy = v.vy;
  while (flight.ticks < maxTicks) {
    ++flight.ticks;
    const FlightStepResult step = FlightStep(flight.ball, shotPath);
    flight.bounces += step.bounced;
    // Leaves before the move below, so the ball stays where FlightStep put it.
    if (step.landed) {
      flight.landed = true;
      break;
    }
    // One waypoint left means that the ball is heading for its cell, the stretch on which it slows
    // down.
    if (shotPath.size() == 1) flight.approachSpeeds.push_back(std::hypot(flight.ball.vx, flight.ball.vy));
    flight.ball.x += flight.ball.vx;
    flight.ball.y += flight.ball.vy;
  }
  return flight;
}

TEST(FlightStepTest, FinalApproachSlowsTowardHalfSpeedAndSnaps) {
  std::deque<Point> shotPath;
  int32_t targetCell = 0;
  ASSERT_TRUE(AimShot(BoardWith({}), 294, 200, shotPath, targetCell));
  const Flight flight = Fly(shotPath, 200);
  ASSERT_TRUE(flight.landed);
  ASSERT_GE(flight.approachSpeeds.size(), 2u);
  EXPECT_LE(flight.approachSpeeds.front(), ShotSpeed);
  for (size_t i = 1; i < flight.approachSpeeds.size(); ++i) {
    EXPECT_LT(flight.approachSpeeds[i], flight.approachSpeeds[i - 1]);
  }
  EXPECT_GE(flight.approachSpeeds.back(), ShotSpeed * MinSpeedFactor);
  // On the line tested for ApproachSpeed, a speed below 8 means a squared distance under 461, so
  // the ball is within about 21 pixels of the cell.
  EXPECT_LT(flight.approachSpeeds.back(), 8.0);
  const Point cell = CellPosition(targetCell);
  EXPECT_EQ(flight.ball.x, cell.x);
  EXPECT_EQ(flight.ball.y, cell.y);
  EXPECT_EQ(flight.ball.vx, 0.0);
  EXPECT_EQ(flight.ball.vy, 0.0);
}

BoardView RaggedBoard() {
  // The fixed seed gives the same board on each run, so a failing aim can be repeated. The number
  // of Random15 calls and their order are part of that.
  SeedRandom(7);
  BoardView board;
  for (int index = 0; index < 11 * BoardColumns; ++index) {
    if (Random15() % 4 != 0) board.colour[index] = Random15() % 6;
  }
  std::deque<int32_t> fallQueue;
  // Random gaps can leave balls hanging on nothing. They are taken out so that the shots meet a
  // board with no detached balls.
  FindDetached(board, fallQueue);
  for (int32_t index : fallQueue) board.colour[index] = EmptyCell;
  return board;
}

BoardView DeepBoard() {
  // Thirteen full rows and a few balls below them leave free cells only near the bottom, where
  // paths are short and contacts come early.
  BoardView board = FilledRows(13);
  board.colour[CellIndex(8, 13)] = 1;
  board.colour[CellIndex(8, 14)] = 1;
  board.colour[CellIndex(3, 13)] = 2;
  return board;
}

constexpr int WallSlack = 12;

// Every aim the fire test accepts, on boards of every depth, ends with the ball
// in a free cell within a bounded flight, along waypoints inside the field.
TEST(FlightStepTest, EveryShotLandsInAFreeCell) {
  const std::vector<BoardView> boards{BoardWith({}), FilledRows(StartRows), RaggedBoard(), DeepBoard()};
  const std::vector<int> rows{499, 498, 497, 470, 400, 300, 150, 14};
  for (const BoardView& board : boards) {
    for (int y : rows) {
      // With the field's edges at 13 and 577 this covers x 14 to 576, 563 aims for each row and
      // board. An ASSERT ends the whole test at the first bad aim.
      for (int x = BoardLeft + 1; x < BoardRight; ++x) {
        ASSERT_TRUE(ShotFires(x, y, true));
        std::deque<Point> shotPath;
        int32_t targetCell = 0;
        ASSERT_TRUE(AimShot(board, x, y, shotPath, targetCell));
        ASSERT_TRUE(ValidCell(targetCell));
        ASSERT_FALSE(board.Occupied(targetCell)) << x << "," << y;
        // A contact with a ball beside a bounce point may lie a few pixels behind it,
        // past the wall line; the ball drops it at once.
        for (const Point& p : shotPath) {
          ASSERT_GE(p.x, BoardLeft - WallSlack) << x << "," << y;
          ASSERT_LE(p.x, BoardRight - CellSize + WallSlack) << x << "," << y;
          ASSERT_GE(p.y, BoardTop) << x << "," << y;
          ASSERT_LE(p.y, LauncherY) << x << "," << y;
        }
        const Flight flight = Fly(shotPath, 400);
        ASSERT_TRUE(flight.landed) << x << "," << y;
        // The stop point and the cell are not bounces, so a straight shot with two waypoints must
        // report none.
        EXPECT_EQ(flight.bounces, int(shotPath.size()) - 2) << x << "," << y;
      }
    }
  }
}

// Converting a double outside the int32_t range is undefined in C++, so such values have to be
// caught before the cast. NaN compares false with both limits and needs its own result, 0.
TEST(Trunc32Test, SaturatesInsteadOfOverflowing) {
  EXPECT_EQ(Trunc32(-3.9), -3);
  EXPECT_EQ(Trunc32(3.9), 3);
  EXPECT_EQ(Trunc32(99999999999.0), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(Trunc32(-1e300), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(Trunc32(std::nan("")), 0);
}

}  // namespace
