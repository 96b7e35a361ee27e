#pragma once
// Resizing a 24-bit picture by area averaging (a box filter): every destination
// pixel is the mean of the source area it covers, each source pixel weighted by
// how much of it falls inside. A uniform area therefore keeps its exact colour,
// which lets a stretched colour key be found again.
#include <cstddef>
#include <cstdint>

class OBitmap;
class OWindow;

struct PixelBufferView {
  const uint8_t* pixels = nullptr;
  size_t size = 0;
  int width = 0;
  int height = 0;  // signed as in the image header: positive means rows are stored bottom-up
  int stride = 0;
};

// Fills dst (its own size, stride and row order) with src resized. Rows are
// matched by picture row, so the two may store their rows in opposite orders.
// With a key (0x00RRGGBB as blue, green, red bytes), key pixels take no part in
// the averages: a destination pixel covered mostly by the key becomes the key,
// any other the mean of the picture under it, so a sprite's edge never turns
// into a blend of its colour and the key.
// False, with nothing written, when a size is not positive or a buffer is too small.
bool StretchPixels24(const PixelBufferView& src, uint8_t* dst, size_t dstSize, int dstWidth, int dstHeight,
                     int dstStride, const uint32_t* key = nullptr);
// The same for the destination's picture rows [firstRow, lastRow) only (cut to
// the picture): rows made apart come out as the whole does, so that a large
// picture can be stretched a band at a time on several threads.
bool StretchPixelRows24(const PixelBufferView& src, uint8_t* dst, size_t dstSize, int dstWidth, int dstHeight,
                        int dstStride, const uint32_t* key, int firstRow, int lastRow);

// Fills dst's pixels (already created at the wanted size) with src's picture
// resized. Only 24-bit pictures are resized (the only kind drawn into windows);
// equal sizes of one depth are copied as they are, row order respected.
void StretchImage(OWindow* window, OBitmap* dst, const OBitmap* src);
