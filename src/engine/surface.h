#pragma once
// A window's drawing surface, each pixel blue, green, red. A 24-bit surface
// stores its rows bottom-up, each padded to a multiple of four bytes, exactly as
// a Windows DIB section lays them out; a 32-bit one is laid out as a window
// surface of that layout is (rows top-down, the same three bytes and then a
// fourth byte of `fourth` in every pixel), and may be rows lent by one.
#include <cstddef>
#include <cstdint>
#include <vector>

struct Surface {
  int width = 0;
  int height = 0;  // positive: rows are stored bottom-up
  int stride = 0;  // bytes per stored row
  int bytesPerPixel = 3;
  uint8_t fourth = 0;    // of every pixel of a 32-bit surface
  bool topDown = false;  // stored row 0 shows screen row 0: a 32-bit surface
  std::vector<uint8_t> pixels;  // the rows, unless they are lent
  uint8_t* lent = nullptr;      // rows lent by whoever owns them, lentBytes of them
  size_t lentBytes = 0;

  static int StrideFor(int width, int bytesPerPixel = 3) {
    return bytesPerPixel == 4 ? 4 * width : ((24 * width + 31) & ~31) / 8;
  }

  // Allocates width x height black pixels of 3 or 4 bytes; false (and an empty
  // surface) when the size is not positive or the pixel size is neither.
  bool Create(int w, int h, int bytes = 3, uint8_t fourthByte = 0);
  // Makes this a 32-bit surface of w x h over rows lent by their owner, rowBytes
  // apart; nothing is cleared. False (and an empty surface) for a size that cannot be.
  bool Lend(uint8_t* rows, int w, int h, int rowBytes, uint8_t fourthByte);
  // Lets the rows go, lent or owned, keeping the size and the format: Empty until given rows again.
  void LetRowsGo() {
    pixels = std::vector<uint8_t>{};
    lent = nullptr;
    lentBytes = 0;
  }
  bool Empty() const { return Bytes() == 0; }
  uint8_t* Data() { return lent ? lent : pixels.data(); }
  const uint8_t* Data() const { return lent ? lent : pixels.data(); }
  size_t Bytes() const { return lent ? lentBytes : pixels.size(); }

  // The stored row of screen row y, and the area of stored rows of a screen
  // area (or the other way round: the mapping is its own inverse).
  int StoredRow(int y) const { return topDown ? y : height - 1 - y; }
  void StoredRows(int& top, int& bottom) const {
    if (topDown) return;
    const int t = top;
    top = height - bottom;
    bottom = height - t;
  }
  // The stored row that shows screen row y (0 = top).
  uint8_t* Row(int y) { return Data() + static_cast<size_t>(StoredRow(y)) * stride; }
  const uint8_t* Row(int y) const { return Data() + static_cast<size_t>(StoredRow(y)) * stride; }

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
