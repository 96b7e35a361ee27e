#pragma once
// Ticks of steady play timed by the number of balls on the board then, in
// buckets of twenty: the cost of a tick should not grow with the board. The
// areas the ticks present are counted too: the tick's work, which grows with
// the board as bursts grow, against what each area of it costs.
#include <algorithm>
#include <atomic>
#include <string>

#include "autoplay_driver.h"
#include "platform/test_support.h"

struct TickBuckets {
  static constexpr int Count = 9;  // 0-19, 20-39, ... 160 and more
  double seconds[Count] = {};
  long ticks[Count] = {};
  long presents[Count] = {};

  static int BallsOn(const AutoplayDriver& driver) {
    int balls = 0;
    for (const OBall* b : driver.Window()->game.cells) balls += b != nullptr;
    return balls;
  }
  // Steps the driver once, its tick timed into the bucket of `balls`.
  void Step(AutoplayDriver& driver, int balls) {
    // Bands may be presented from the band helper's thread.
    static std::atomic<long> shown{0};
    shown = 0;
    platform::SetPresentObserver([](platform::WindowHandle, int, int, int, int) { ++shown; });
    double spent = 0;
    driver.Step(&spent);
    platform::SetPresentObserver(nullptr);
    const int b = std::min(balls / 20, Count - 1);
    seconds[b] += spent;
    ++ticks[b];
    presents[b] += shown;
  }
  double Mean(int b) const { return ticks[b] > 0 ? seconds[b] / double(ticks[b]) : 0.0; }
  double PresentsPerTick(int b) const { return ticks[b] > 0 ? double(presents[b]) / double(ticks[b]) : 0.0; }
  // The mean time of a tick's work: its time over the areas it presented.
  double PerPresent(int b) const { return presents[b] > 0 ? seconds[b] / double(presents[b]) : 0.0; }
  static std::string Name(int b) {
    return std::to_string(b * 20) + (b == Count - 1 ? "+" : "-" + std::to_string(b * 20 + 19));
  }
};
