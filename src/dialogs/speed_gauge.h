#pragma once
// The options dialog's speed gauge: five balls in a row, one step of
// `SpeedSteps` each. Pure, so the hit rules are tested without a window.
#include <cstdint>

constexpr int GaugeX = 153, GaugeY = 220, GaugeStep = 25;
constexpr int GaugeSteps = 5;

// The step under the point (x, y), or -1 outside the gauge; its left and top
// edges belong to nothing.
int GaugeStepAt(int x, int y);

// The step showing a speed; a speed that is none of the steps shows as step 0.
int GaugeStepOf(int32_t gameSpeed);
