#pragma once
// A window's drawing surface: 24-bit pixels in blue, green, red order, rows
// stored bottom-up with each row padded to a multiple of four bytes, exactly
// as a Windows DIB section lays them out.
#include <cstddef>
#include <cstdint>
#include <vector>

struct Surface {
  int width = 0;
  int height = 0;  // positive: rows are stored bottom-up
  int stride = 0;  // bytes per stored row
  std::vector<uint8_t> pixels;

  static int StrideFor(int width) { return ((24 * width + 31) & ~31) / 8; }

  // Allocates width x height black pixels; false (and an empty surface) when the size is not positive.
  bool Create(int w, int h);
  bool Empty() const { return pixels.empty(); }

  // The stored row that shows screen row y (0 = top).
  uint8_t* Row(int y) { return pixels.data() + static_cast<size_t>(height - 1 - y) * stride; }
  const uint8_t* Row(int y) const { return pixels.data() + static_cast<size_t>(height - 1 - y) * stride; }

  // Pixel at screen (x, y) as 0x00RRGGBB; for tests and tools.
  uint32_t PixelAt(int x, int y) const {
    const uint8_t* p = Row(y) + 3 * x;
    return (uint32_t(p[2]) << 16) | (uint32_t(p[1]) << 8) | p[0];
  }
};

// A row of stride + 3 bytes holding one pixel (blue, green, red) over and over:
// clearing an area copies slices of it.
void FillBackgroundRow(std::vector<uint8_t>& row, int stride, const uint8_t pixel[3]);
