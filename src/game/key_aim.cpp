#include "game/key_aim.h"

#include <algorithm>
#include <cmath>

#include "game/board.h"
#include "game/shot.h"

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr int CentreX = LauncherX + HalfCell;
constexpr int CentreY = LauncherY + HalfCell;
// The field's innermost whole pixels: a click fires strictly inside its edges.
constexpr int InnerLeft = BoardLeft + 1, InnerRight = BoardRight - 1;
constexpr int InnerTop = BoardTop + 1, InnerBottom = BoardBottom - 1;

double Degrees(double radians) { return radians * 180.0 / Pi; }
double Radians(double degrees) { return degrees * Pi / 180.0; }

}  // namespace

double MinAimAngle() { return Degrees(std::atan2(CentreY - InnerBottom, InnerRight - CentreX)); }
double MaxAimAngle() { return 180.0 - Degrees(std::atan2(CentreY - InnerBottom, CentreX - InnerLeft)); }

double AimAngleToward(int x, int y) {
  // A point level with the launcher or below it means the flattest aim on its side.
  if (y >= CentreY) return x < CentreX ? MaxAimAngle() : MinAimAngle();
  return std::clamp(Degrees(std::atan2(CentreY - y, x - CentreX)), MinAimAngle(), MaxAimAngle());
}

void KeyAim::Press(AimTurn turn, bool fine) {
  if (turn == AimTurn::None || turn == held) return;
  held = turn;
  fineSteps = fine;
  Step();
}

void KeyAim::Release(AimTurn turn) {
  if (turn == held) held = AimTurn::None;
}

bool KeyAim::Tick() {
  if (held == AimTurn::None) return false;
  const double before = angle;
  Step();
  return angle != before;
}

void KeyAim::Step() {
  const double step = fineSteps ? FineAimTurnStep : AimTurnStep;
  SetAngle(angle + step * static_cast<int>(held));
}

void KeyAim::SetAngle(double degrees) { angle = std::clamp(degrees, MinAimAngle(), MaxAimAngle()); }

Point KeyAim::AimPoint() const {
  const double dx = std::cos(Radians(angle)), dy = std::sin(Radians(angle));
  // The ray leaves the inner field through its top or a side, whichever comes first.
  double reach = (CentreY - InnerTop) / dy;
  if (dx > 1e-9) reach = std::min(reach, (InnerRight - CentreX) / dx);
  if (dx < -1e-9) reach = std::min(reach, (InnerLeft - CentreX) / dx);
  Point p{static_cast<int32_t>(std::lround(CentreX + dx * reach)), static_cast<int32_t>(std::lround(CentreY - dy * reach))};
  p.x = std::clamp(p.x, InnerLeft, InnerRight);
  p.y = std::clamp(p.y, InnerTop, InnerBottom);
  return p;
}

std::vector<Point> KeyAim::Guide() const {
  const double dx = std::cos(Radians(angle)), dy = std::sin(Radians(angle));
  std::vector<Point> dots;
  for (int i = 0; i < GuideDots; ++i) {
    const double along = GuideFirstDot + i * GuideDotSpacing;
    const double x = CentreX + dx * along, y = CentreY - dy * along;
    if (x < LeftWallX || x > RightWallX) break;  // the first leg ends at the wall
    dots.push_back(Point{static_cast<int32_t>(std::lround(x)), static_cast<int32_t>(std::lround(y))});
  }
  return dots;
}
