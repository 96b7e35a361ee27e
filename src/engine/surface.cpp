/*
 * Gives a drawing surface its rows, either owned and cleared or lent by a caller, and turns both
 * kinds back into bottom-up 24-bit rows. Create and Lend drop the old state before checking their
 * arguments, so a refused size leaves an empty surface.
 */
#include "engine/surface.h"

#include <cstring>

bool Surface::Create(int w, int h, int bytes, uint8_t fourthByte) {
  pixels.clear();
  lent = nullptr;
  lentBytes = 0;
  width = height = stride = 0;
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384 || (bytes != 3 && bytes != 4)) return false;
  width = w;
  height = h;
  bytesPerPixel = bytes;
  topDown = bytes == 4;
  fourth = bytes == 4 ? fourthByte : 0;
  stride = StrideFor(w, bytes);
  pixels.assign(static_cast<size_t>(stride) * h, 0);
  if (bytes == 4 && fourth != 0)
    for (size_t i = 3; i < pixels.size(); i += 4) pixels[i] = fourth;
  return true;
}

bool Surface::Lend(uint8_t* rows, int w, int h, int rowBytes, uint8_t fourthByte) {
  Create(0, 0);
  if (!rows || w <= 0 || h <= 0 || w > 16384 || h > 16384 || rowBytes < 4 * w) return false;
  width = w;
  height = h;
  stride = rowBytes;
  bytesPerPixel = 4;
  topDown = true;
  fourth = fourthByte;
  lent = rows;
  // The last row counts only its pixels, not the gap after them: 10 wide, 3 rows, 48 bytes apart
  // gives 2 * 48 + 40 = 136.
  lentBytes = size_t(rowBytes) * size_t(h - 1) + 4 * size_t(w);
  return true;
}

void FillBackgroundRow(std::vector<uint8_t>& row, int stride, const uint8_t pixel[3], int bytesPerPixel,
                       uint8_t fourth) {
  const size_t step = bytesPerPixel == 4 ? 4 : 3;
  row.resize(static_cast<size_t>(stride) + step);
  // Only whole pixels are written: 5 pixels of 3 bytes have stride 16, so 18 of the 19 bytes are
  // set.
  for (size_t i = 0; i + step - 1 < row.size(); i += step) {
    row[i] = pixel[0];
    row[i + 1] = pixel[1];
    row[i + 2] = pixel[2];
    if (step == 4) row[i + 3] = fourth;
  }
}

void StoredAs24Bit(const Surface& surface, std::vector<uint8_t>& out) {
  if (surface.bytesPerPixel == 3 && !surface.lent) {
    out = surface.pixels;
    return;
  }
  const size_t stride = size_t(Surface::StrideFor(surface.width)), pixel = size_t(surface.bytesPerPixel);
  out.assign(stride * size_t(surface.height), 0);
  // LetRowsGo keeps the size, so a 32-bit surface without rows comes out black at full size.
  if (surface.Empty()) return;
  for (int y = 0; y < surface.height; ++y) {
    const uint8_t* in = surface.Row(y);
    uint8_t* o = out.data() + size_t(surface.height - 1 - y) * stride;
    for (int x = 0; x < surface.width; ++x) std::memcpy(o + 3 * size_t(x), in + pixel * size_t(x), 3);
  }
}
