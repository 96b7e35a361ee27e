#pragma once
// Ticks of steady play timed by the number of balls on the board then, in
// buckets of twenty: the cost of a tick should not grow with the board.
#include <algorithm>
#include <string>

#include "autoplay_driver.h"

struct TickBuckets {
  static constexpr int Count = 9;  // 0-19, 20-39, ... 160 and more
  double seconds[Count] = {};
  long ticks[Count] = {};

  static int BallsOn(const AutoplayDriver& driver) {
    int balls = 0;
    for (const OBall* b : driver.Window()->game.cells) balls += b != nullptr;
    return balls;
  }
  // Steps the driver once, its tick timed into the bucket of `balls`.
  void Step(AutoplayDriver& driver, int balls) {
    double spent = 0;
    driver.Step(&spent);
    const int b = std::min(balls / 20, Count - 1);
    seconds[b] += spent;
    ++ticks[b];
  }
  double Mean(int b) const { return ticks[b] > 0 ? seconds[b] / double(ticks[b]) : 0.0; }
  static std::string Name(int b) {
    return std::to_string(b * 20) + (b == Count - 1 ? "+" : "-" + std::to_string(b * 20 + 19));
  }
};
