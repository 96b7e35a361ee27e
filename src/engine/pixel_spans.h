#pragma once
// What a keyed picture is made of, found once per image: for every stored row,
// the runs of pixels that are drawn. A draw then copies (or blends) whole runs and
// tests nothing per pixel but the few near the key colour, whose weight depends
// on their distance from it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/rect.h"

using platform::Rect;

struct PixelSpan {
  int32_t start = 0, end = 0;  // pixel columns, end exclusive
  bool graded = false;         // within the key tolerance: weighed pixel by pixel
};

struct PixelSpans {
  uint32_t key = 0;
  int tolerance = 0;  // low 8 bits, as the blitter uses it
  int width = 0;
  int rows = 0;
  // Runs of stored row r are spans[rowStart[r] .. rowStart[r + 1]), left to right.
  std::vector<uint32_t> rowStart;
  std::vector<PixelSpan> spans;
  // Every pixel is drawn and none is graded: the picture hides what lies below it
  // wherever it is drawn without translucency.
  bool opaque = false;
  // Large rectangles of plain drawn pixels, in picture rows (0 = top) and columns,
  // end exclusive: a picture with a few key pixels still hides what lies under
  // these when drawn without translucency. Only a few, and none that is small.
  std::vector<Rect> hiding;
  // For a narrow keyed picture without graded pixels: a byte for every byte of
  // its 24-bit rows (stride 3 x width), all ones where a pixel is drawn: it lays
  // the picture over a plain colour, below.
  std::vector<uint8_t> drawnMask;
  // The same picture laid over one plain colour (rows of width pixels of the
  // surface's size), for
  // draws over the bare background: made by the first such draw, again when the
  // colour changes. Draws are made under the engine lock, one at a time.
  mutable std::vector<uint8_t> composed;
  mutable uint32_t composedOver = 0xFFFFFFFFu;  // the colour (blue, green, red) and pixel size; none yet
  // The picture's rows in four bytes a pixel for 32-bit surfaces (engine/picture_rows32.h):
  // made by the first draw into one, again when their fourth byte changes.
  mutable std::vector<uint8_t> rows32;
  mutable int rows32Fourth = -1;  // none yet
};

// Pictures up to this wide get a drawn mask.
constexpr int DrawnMaskMaxWidth = 96;

// Classifies a 24-bit picture of width x |height| stored rows of `stride` bytes.
// A buffer too small for its size gives no runs at all (nothing is drawn).
PixelSpans FindPixelSpans(const uint8_t* pixels, size_t size, int width, int height, int stride, uint32_t key,
                          int tolerance);
