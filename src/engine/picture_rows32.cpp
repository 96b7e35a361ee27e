#include "engine/picture_rows32.h"

#include <cstring>

const uint8_t* PictureRows32(const PixelSpans& spans, const uint8_t* pixels, size_t size, int stride, uint8_t fourth) {
  const size_t width = spans.width > 0 ? size_t(spans.width) : 0;
  if (!pixels || width == 0 || spans.rows <= 0 || stride < 0 || size_t(stride) < 3 * width) return nullptr;
  if ((size_t(spans.rows) - 1) * size_t(stride) + 3 * width > size) return nullptr;
  if (spans.rows32Fourth == fourth && spans.rows32.size() == 4 * width * size_t(spans.rows))
    return spans.rows32.data();
  spans.rows32.resize(4 * width * size_t(spans.rows));
  for (size_t r = 0; r < size_t(spans.rows); ++r) {
    const uint8_t* in = pixels + r * size_t(stride);
    uint8_t* out = spans.rows32.data() + r * 4 * width;
    for (size_t x = 0; x < width; ++x, in += 3, out += 4) {
      std::memcpy(out, in, 3);
      out[3] = fourth;
    }
  }
  spans.rows32Fourth = fourth;
  return spans.rows32.data();
}
