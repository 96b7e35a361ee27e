#pragma once
// Aiming without the mouse: an angle that the turn keys (or a gamepad) step a
// fixed amount each game tick while held, kept to the directions a click in the
// field could give, and the point a click would need to fire along it. Pure.
#include <vector>

#include "game/point.h"

// Degrees a held turn key moves the aim each game tick, and with Shift.
constexpr double AimTurnStep = 1.0;
constexpr double FineAimTurnStep = 0.2;
// The guide: dots this far apart from the launcher ball's centre, the first
// this far out, no more than GuideDots of them, none past a side wall.
constexpr int GuideDotSpacing = 18;
constexpr int GuideFirstDot = 30;
constexpr int GuideDots = 7;

// The flattest angles (degrees, 0 to the right, 90 straight up) a point inside
// the field gives from the launcher, on the right and on the left.
double MinAimAngle();
double MaxAimAngle();
// The direction of a click at (x, y), clamped to the aim's range.
double AimAngleToward(int x, int y);

enum class AimTurn { None = 0, Left = 1, Right = -1 };

class KeyAim {
 public:
  // A turn key went down: one step at once, then one each tick until it comes
  // up. The same key again while held (the keyboard's repeat) adds nothing.
  void Press(AimTurn turn, bool fine);
  void Release(AimTurn turn);
  // Shift pressed or let go while a turn key is held.
  void SetFine(bool fine) { fineSteps = fine; }
  // One game tick: true when the aim moved.
  bool Tick();
  bool Turning() const { return held != AimTurn::None; }
  void Stop() { held = AimTurn::None; }

  double Angle() const { return angle; }
  void SetAngle(double degrees);
  // A point inside the field (where a click fires) on the aim's line, as far
  // out as the field allows, so that whole pixels lose little of the angle.
  Point AimPoint() const;
  // Centres of the guide's dots along the first leg.
  std::vector<Point> Guide() const;

 private:
  void Step();
  double angle = 90.0;
  AimTurn held = AimTurn::None;
  bool fineSteps = false;
};
