/*
 * Widens a picture's 24-bit rows to four bytes a pixel and keeps the result in the mutable rows32
 * of its spans. The buffer is checked first, even when rows are already kept.
 */
#include "engine/picture_rows32.h"

#include "platform/widen_rows.h"

const uint8_t* PictureRows32(const PixelSpans& spans, const uint8_t* pixels, size_t size, int stride, uint8_t fourth) {
  const size_t width = spans.width > 0 ? size_t(spans.width) : 0;
  if (!pixels || width == 0 || spans.rows <= 0 || stride < 0 || size_t(stride) < 3 * width) return nullptr;
  // The last row needs no padding: width 2, 3 rows and stride 8 take 2 * 8 + 6 = 22 bytes.
  if ((size_t(spans.rows) - 1) * size_t(stride) + 3 * width > size) return nullptr;
  if (spans.rows32Fourth == fourth && spans.rows32.size() == 4 * width * size_t(spans.rows))
    return spans.rows32.data();
  spans.rows32.resize(4 * width * size_t(spans.rows));
  // Blue, green, red in the low three bytes of each pixel, as the surfaces hold them.
  platform::PixelLayout32 layout;
  layout.alwaysSet = uint32_t(fourth) << 24;
  platform::WidenRows(layout, pixels, stride, spans.rows32.data(), ptrdiff_t(4 * width), int(width), spans.rows);
  spans.rows32Fourth = fourth;
  return spans.rows32.data();
}
