#pragma once
// A window's drawing surface: rows stored bottom-up, each pixel blue, green,
// red. A 24-bit surface pads each row to a multiple of four bytes, exactly as a
// Windows DIB section lays it out; a 32-bit one holds the pixels as a window
// surface of that layout does (the same three bytes, then a fourth byte of
// `fourth` in every pixel), so that showing it copies rows as they are.
#include <cstddef>
#include <cstdint>
#include <vector>

struct Surface {
  int width = 0;
  int height = 0;  // positive: rows are stored bottom-up
  int stride = 0;  // bytes per stored row
  int bytesPerPixel = 3;
  uint8_t fourth = 0;  // of every pixel of a 32-bit surface
  std::vector<uint8_t> pixels;

  static int StrideFor(int width, int bytesPerPixel = 3) {
    return bytesPerPixel == 4 ? 4 * width : ((24 * width + 31) & ~31) / 8;
  }

  // Allocates width x height black pixels of 3 or 4 bytes; false (and an empty
  // surface) when the size is not positive or the pixel size is neither.
  bool Create(int w, int h, int bytes = 3, uint8_t fourthByte = 0);
  bool Empty() const { return pixels.empty(); }

  // The stored row that shows screen row y (0 = top).
  uint8_t* Row(int y) { return pixels.data() + static_cast<size_t>(height - 1 - y) * stride; }
  const uint8_t* Row(int y) const { return pixels.data() + static_cast<size_t>(height - 1 - y) * stride; }

  // Pixel at screen (x, y) as 0x00RRGGBB; for tests and tools.
  uint32_t PixelAt(int x, int y) const {
    const uint8_t* p = Row(y) + size_t(bytesPerPixel) * size_t(x);
    return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
  }
};

// A row of stride + bytesPerPixel bytes holding one pixel (blue, green, red,
// and for 4 bytes `fourth`) over and over: clearing an area copies slices of it.
void FillBackgroundRow(std::vector<uint8_t>& row, int stride, const uint8_t pixel[3], int bytesPerPixel = 3,
                       uint8_t fourth = 0);

// The surface's pixels exactly as a 24-bit surface of its size would store
// them, padding included: what digests and comparisons of frames read.
void StoredAs24Bit(const Surface& surface, std::vector<uint8_t>& out);
