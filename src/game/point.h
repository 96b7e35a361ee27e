#pragma once
// A whole-pixel position (top-left corner of a ball sprite), as the shot path
// stores its waypoints.
#include <cstdint>

struct Point {
  int32_t x = 0;
  int32_t y = 0;

  bool operator==(const Point& other) const { return x == other.x && y == other.y; }
  bool operator!=(const Point& other) const { return !(*this == other); }
};
