#include "game/shot.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr double NoCandidate = std::numeric_limits<double>::max();
constexpr double NoContact = 99999999999.0;
// Each leg rises at least 80 pixels, so a real path bounces fewer than ten times;
// the bound only keeps a nonsense slope from recursing without end.
constexpr int MaxBounces = 32;
// How far a computed contact may lie from one diameter off the ball's centre
// before the crossing of the two lines counts as lost to rounding.
constexpr double ContactSlack = 1.0;

int Sign(double value) { return (value > 0) - (value < 0); }

// |trunc(d)| < tolerance, safe for any d.
bool WithinTolerance(double d, int tolerance) {
  const int64_t whole = Trunc32(d);
  return (whole < 0 ? -whole : whole) < tolerance;
}

double Square(double value) { return value * value; }

// Squared distance of (cx, cy) from the line Y = k x + c.
double LineDistance2(double k, double c, double cx, double cy) { return Square(k * cx + cy + c) / (Square(k) + 1.0); }

struct WallCandidate {
  double distance = NoCandidate;
  double y = 0.0;  // centre y where the line meets the wall
};

// Where the line y = -(k x + c) meets the wall line at wallX. A crossing below
// the field is normally behind the launcher and does not count; but when the aim
// itself lies past the wall line, the crossing is on the way, and the ball
// bounces there rather than heading for a top point far outside the field.
WallCandidate WallCrossing(double wallX, double k, double c, double x0, double y0, bool aimPastWall) {
  WallCandidate wall;
  const double h = std::trunc(k * wallX + c);
  const bool insideField = h >= -BoardBottom;
  const bool onTheWay = aimPastWall && -h < y0;
  if (insideField || onTheWay) {
    wall.y = -h;
    wall.distance = Square(wallX - x0) + Square(wall.y - y0);
  }
  return wall;
}

struct Contact {
  double distance = NoCandidate;
  Point centre;  // centre of the flying ball where it first touches a board ball
};

Contact NearestContact(const BoardView& board, double x1, double y1, double x0, double y0, double k, double c) {
  Contact best;
  for (int index = 0; index < CellCount; ++index) {
    if (!board.Occupied(index)) continue;
    const Point cell = CellPosition(index);
    const double cx = cell.x + HalfCell;
    const double cy = cell.y + HalfCell;
    if (!BallInTheWay(k, c, cx, cy)) continue;
    const double e2 = LineDistance2(k, c, cx, cy);
    double theta = std::atan(k);
    if (theta < 0) theta += Pi;
    const double alpha = std::asin(std::sqrt(e2) / CellSize);
    const double side = (cx - x0) * (y0 - y1) - (x1 - x0) * (y0 - cy);
    const double thetaContact = side < 0 ? theta + alpha : theta - alpha;
    const double k2 = std::tan(thetaContact);
    const double c2 = -cy - k2 * cx;
    double px = NoContact;
    double py = NoContact;
    if (k2 != k) {
      px = (c - c2) / (k2 - k);
      py = -(k2 * c - k * c2) / (k2 - k);
    }
    // For a centre on or very near the line the two lines are almost parallel
    // and their crossing is lost to rounding (or missing): the ball would fly
    // off toward a point far behind the launcher, or pass through the ball. The
    // contact is then taken directly: one diameter before the centre's foot on
    // the line, in the direction of flight.
    if (!(std::fabs(std::hypot(px - cx, py - cy) - CellSize) <= ContactSlack)) {
      const double ux = std::cos(theta);
      const double uy = -std::sin(theta);
      const double along = (cx - x0) * ux + (cy - y0) * uy - std::sqrt(std::max(0.0, CellSize * CellSize - e2));
      px = x0 + along * ux;
      py = y0 + along * uy;
    }
    const double distance = Square(px - x0) + Square(py - y0);
    if (distance < best.distance) {
      best.distance = distance;
      best.centre = Point{Trunc32(px), Trunc32(py)};
    }
  }
  return best;
}

void ComputeLeg(const BoardView& board, int x1, int y1, double x0, double y0, double k,
                std::deque<Point>& shotPath, int32_t& targetCell, int bounces) {
  if (x1 == 0 && y1 == 0) {
    x1 = (x0 == LeftWallX) ? RightWallX : BoardLeft;
    y1 = Trunc32(y0 + k * (x1 - x0));
  }
  k = (x1 - x0 == 0) ? VerticalSlope : (y0 - y1) / (x1 - x0);
  const double c = -y0 - k * x0;

  const WallCandidate left = WallCrossing(LeftWallX, k, c, x0, y0, x1 < LeftWallX);
  const WallCandidate right = WallCrossing(RightWallX, k, c, x0, y0, x1 > RightWallX);
  const int topX = Trunc32((-TopLineY - c) / k);
  const double topDistance = Square(topX - x0) + Square(TopLineY - y0);
  const Contact contact = NearestContact(board, x1, y1, x0, y0, k, c);

  if (bounces < MaxBounces) {
    if (left.distance < topDistance && left.distance < contact.distance && x0 != LeftWallX) {
      shotPath.push_back(Point{LeftWallX - HalfCell, Trunc32(left.y) - HalfCell});
      ComputeLeg(board, 0, 0, LeftWallX, left.y, k, shotPath, targetCell, bounces + 1);
      return;
    }
    if (right.distance < topDistance && right.distance < contact.distance && x0 != RightWallX) {
      shotPath.push_back(Point{RightWallX - HalfCell, Trunc32(right.y) - HalfCell});
      ComputeLeg(board, 0, 0, RightWallX, right.y, k, shotPath, targetCell, bounces + 1);
      return;
    }
  }
  const Point centre = ShotStopPoint(Point{topX, TopLineY}, topDistance, contact.centre, contact.distance);
  const Point stop{centre.x - HalfCell, centre.y - HalfCell};
  shotPath.push_back(stop);
  targetCell = NearestEmptyCell(board, stop.x, stop.y);
  if (targetCell >= 0) shotPath.push_back(CellPosition(targetCell));
}

}  // namespace

int32_t Trunc32(double value) {
  if (std::isnan(value)) return 0;
  if (value >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (value <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

bool BallInTheWay(double k, double c, double cx, double cy) {
  const double hitDistance = HitFactor * CellSize;
  return LineDistance2(k, c, cx, cy) < hitDistance * hitDistance;
}

Point ShotStopPoint(Point topCentre, double topDistance, Point contactCentre, double contactDistance) {
  // On equal distances the ball contact wins.
  return topDistance < contactDistance ? topCentre : contactCentre;
}

bool ShotFires(int x, int y, bool launcherResting) {
  return launcherResting && BoardLeft < x && x < BoardRight && BoardTop < y && y < BoardBottom;
}

void ComputeShotPath(const BoardView& board, int x1, int y1, double x0, double y0, double k,
                     std::deque<Point>& shotPath, int32_t& targetCell) {
  ComputeLeg(board, x1, y1, x0, y0, k, shotPath, targetCell, 0);
}

bool AimShot(const BoardView& board, int x, int y, std::deque<Point>& shotPath, int32_t& targetCell) {
  shotPath.clear();
  ComputeShotPath(board, x, y, LauncherX + HalfCell, LauncherY + HalfCell, 0.0, shotPath, targetCell);
  if (targetCell < 0) shotPath.clear();
  return targetCell >= 0;
}

Velocity VelocityToward(int x0, int y0, int x1, int y1, double speed) {
  if (x1 == x0) return Velocity{0.0, Sign(double(y1) - y0) * speed};
  const double m = std::fabs((double(y1) - y0) / (double(x1) - x0));
  Velocity v;
  v.vx = Sign(double(x1) - x0) * std::sqrt(speed * speed / (m * m + 1.0));
  v.vy = Sign(double(y1) - y0) * std::fabs(v.vx) * m;
  return v;
}

double ApproachSpeed(int64_t d2) {
  return (MinSpeedFactor + (1.0 - MinSpeedFactor) * double(d2) / (3.0 * ApproachRadius2)) * ShotSpeed;
}

int64_t TruncDistance2(double dx, double dy) {
  const double d2 = dx * dx + dy * dy;
  if (!(d2 < 9.2e18)) return std::numeric_limits<int64_t>::max();
  return static_cast<int64_t>(d2);
}

FlightStepResult FlightStep(FlyingBall& ball, std::deque<Point>& shotPath) {
  FlightStepResult result;
  if (shotPath.size() > 2) {
    const Point wall = shotPath.front();
    if (WithinTolerance(ball.x - wall.x, WaypointTolerance) && WithinTolerance(ball.y - wall.y, WaypointTolerance)) {
      ball.vx = -ball.vx;
      ball.x = wall.x;
      ball.y = wall.y;
      shotPath.pop_front();
      result.bounced = true;
    }
  }
  if (shotPath.size() == 2) {
    const Point stop = shotPath.front();
    if (TruncDistance2(ball.x - stop.x, ball.y - stop.y) < ApproachRadius2) shotPath.pop_front();
  }
  if (shotPath.size() == 1) {
    const Point cell = shotPath.front();
    const double speed = ApproachSpeed(TruncDistance2(ball.x - cell.x, ball.y - cell.y));
    const Velocity v = VelocityToward(Trunc32(ball.x), Trunc32(ball.y), cell.x, cell.y, speed);
    ball.vx = v.vx;
    ball.vy = v.vy;
    if (WithinTolerance(ball.x - cell.x, LandingTolerance) && WithinTolerance(ball.y - cell.y, LandingTolerance)) {
      shotPath.clear();
      ball.x = cell.x;
      ball.y = cell.y;
      ball.vx = 0.0;
      ball.vy = 0.0;
      result.landed = true;
    }
  }
  return result;
}
