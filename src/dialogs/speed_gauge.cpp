/*
 * Turns a point into a gauge step, and a speed into the step showing it.
 */
#include "dialogs/speed_gauge.h"

#include <cstddef>

#include "base/settings.h"

int GaugeStepAt(int x, int y) {
  if (x <= GaugeX || x >= GaugeX + GaugeSteps * GaugeStep || y <= GaugeY || y >= GaugeY + GaugeStep) return -1;
  // x = 177 gives step 0, x = 178 step 1.
  return (x - GaugeX) / GaugeStep;
}

int GaugeStepOf(int32_t gameSpeed) {
  for (int step = 0; step < GaugeSteps; ++step)
    if (SpeedSteps[size_t(step)] == gameSpeed) return step;
  return 0;
}
