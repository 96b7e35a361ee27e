#include "engine/surface.h"

bool Surface::Create(int w, int h) {
  pixels.clear();
  width = height = stride = 0;
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return false;
  width = w;
  height = h;
  stride = StrideFor(w);
  pixels.assign(static_cast<size_t>(stride) * h, 0);
  return true;
}
