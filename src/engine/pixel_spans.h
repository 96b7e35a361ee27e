#pragma once
// What a keyed picture is made of, found once per image: for every stored row,
// the runs of pixels that are drawn. A draw then copies (or blends) whole runs and
// tests nothing per pixel but the few near the key colour, whose weight depends
// on their distance from it.
#include <cstddef>
#include <cstdint>
#include <vector>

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
  struct Area {
    int left = 0, top = 0, right = 0, bottom = 0;
  };
  std::vector<Area> hiding;
};

// Classifies a 24-bit picture of width x |height| stored rows of `stride` bytes.
// A buffer too small for its size gives no runs at all (nothing is drawn).
PixelSpans FindPixelSpans(const uint8_t* pixels, size_t size, int width, int height, int stride, uint32_t key,
                          int tolerance);
