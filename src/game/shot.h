#pragma once
// Aiming and flight of the shot ball: the fire test, the whole path worked out
// at the click, and the per-tick steering along it. Pure functions; the game
// applies the results to its `currentBall`, `shotPath` and `targetCell`.
#include <cstdint>
#include <deque>

#include "game/board.h"
#include "game/point.h"

constexpr int LauncherX = BoardLeft + (BoardRight - BoardLeft) / 2 - 17;  // 278
constexpr int LauncherY = 526;
constexpr int PreviewX = 34;
constexpr int PreviewY = 527;
constexpr double ShotSpeed = 15.0;
constexpr double HitFactor = 0.7;
constexpr int WaypointTolerance = 10;
constexpr double ApproachFactor = 1.5;
constexpr double MinSpeedFactor = 0.5;

// 48^2: squared radius around the contact point where the final approach starts.
constexpr int ApproachRadius2 = int(ApproachFactor * CellSize) * int(ApproachFactor * CellSize);
// 6: how close the ball must come to its cell to land.
constexpr int LandingTolerance = 2 * WaypointTolerance / 3;
// Wall lines and top line of a ball centre.
constexpr int LeftWallX = BoardLeft + HalfCell;    // 29
constexpr int RightWallX = BoardRight - HalfCell;  // 561
constexpr int TopLineY = BoardTop + HalfCell;      // 29
// Slope standing for a vertical line.
constexpr double VerticalSlope = 1e16;

struct Velocity {
  double vx = 0.0;
  double vy = 0.0;
};

// A ball in flight: top-left position and velocity per tick.
struct FlyingBall {
  double x = 0.0;
  double y = 0.0;
  double vx = 0.0;
  double vy = 0.0;
};

struct FlightStepResult {
  bool bounced = false;  // reached a wall point this tick
  bool landed = false;   // at its cell: position snapped, velocity zero, path empty
};

// Truncation toward zero, saturated to 32 bits (NaN gives 0), so that a far
// point can never overflow a conversion.
int32_t Trunc32(double value);

// A left click at (x, y) fires when the launcher ball has finished growing in
// and the point lies strictly inside the field: 13 < x < 577, 13 < y < 500.
bool ShotFires(int x, int y, bool launcherResting);

// Whether a board ball centred at (cx, cy) is in the way of the line
// Y = k x + c (Y = -y): its centre lies closer than 0.7 x 32 = 22.4 pixels.
bool BallInTheWay(double k, double c, double cx, double cy);

// The point where a path stops (a ball centre): the top point when it is
// strictly nearer than the ball contact, otherwise the contact.
Point ShotStopPoint(Point topCentre, double topDistance, Point contactCentre, double contactDistance);

// Appends to shotPath the wall points, then one contact or top point, then the
// position of the chosen cell, which goes into targetCell. (x1, y1) = (0, 0)
// continues a path after a bounce at (x0, y0) on a line of slope k; otherwise
// (x1, y1) is the aim point and k is ignored. Slopes are taken with y upward.
// targetCell is -1, and no cell position appended, when the board has no empty cell.
void ComputeShotPath(const BoardView& board, int x1, int y1, double x0, double y0, double k,
                     std::deque<Point>& shotPath, int32_t& targetCell);

// The path of a shot aimed at (x, y) from the launcher ball's centre. Replaces
// shotPath; false, with shotPath empty, when no cell is free.
bool AimShot(const BoardView& board, int x, int y, std::deque<Point>& shotPath, int32_t& targetCell);

// A vector of length speed pointing from (x0, y0) to (x1, y1); zero for equal points.
Velocity VelocityToward(int x0, int y0, int x1, int y1, double speed);

// Speed of the final approach at squared distance d2 from the cell: 7.5 at the
// cell, rising linearly to 15 at 3 x 2304.
double ApproachSpeed(int64_t d2);

// Squared distance, truncated toward zero.
int64_t TruncDistance2(double dx, double dy);

// One tick of steering while the ball flies (the engine then moves it by its
// velocity): bounces at wall points, drops the contact point once within 48
// pixels, slows down toward the cell and lands there.
FlightStepResult FlightStep(FlyingBall& ball, std::deque<Point>& shotPath);
