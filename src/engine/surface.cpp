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

void FillBackgroundRow(std::vector<uint8_t>& row, int stride, const uint8_t pixel[3]) {
  row.resize(static_cast<size_t>(stride) + 3);
  for (size_t i = 0; i + 2 < row.size(); i += 3) {
    row[i] = pixel[0];
    row[i + 1] = pixel[1];
    row[i + 2] = pixel[2];
  }
}
