/*
 * Sorts the pixels of a keyed picture into key, plain and graded, and gathers equal neighbours in
 * a row into runs, leaving the key runs out. The runs then yield the byte mask of a narrow picture
 * and the large rectangles that hide what lies below. Runs are indexed by stored row, rectangles
 * by picture row from the top.
 */
#include "engine/pixel_spans.h"

#include <algorithm>
#include <cstdlib>

PixelSpans FindPixelSpans(const uint8_t* pixels, size_t size, int width, int height, int stride, uint32_t key,
                          int tolerance) {
  PixelSpans out;
  out.key = key;
  out.tolerance = tolerance & 0xFF;
  out.width = width;
  out.rows = std::abs(height);
  out.rowStart.assign(size_t(out.rows) + 1, 0);
  const bool fits = pixels && width > 0 && stride >= 3 * int64_t{width} &&
                    int64_t{stride} * (out.rows - 1) + 3 * int64_t{width} <= static_cast<int64_t>(size);
  // rowStart is all zeros by now, so every row reads as having no runs.
  if (!fits) return out;
  const int T = out.tolerance;
  const int c[3] = {int(key & 0xFF), int((key >> 8) & 0xFF), int((key >> 16) & 0xFF)};
  int lo[3], hi[3];
  for (int i = 0; i < 3; ++i) {
    lo[i] = c[i] > T ? c[i] - T : 0;
    // The range is cut at the ends of a byte: with T = 10, a key channel of 5 gives 0 to 15 and
    // one of 250 gives 240 to 255.
    hi[i] = c[i] < 255 - T ? c[i] + T : 255;
  }
  // 0: the key, 1: drawn as it is, 2: graded by its distance from the key.
  auto kind = [&](const uint8_t* p) {
    const uint32_t v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    // Tested before the range, which contains the key itself and would make it graded.
    if (v == key) return 0;
    if (T != 0 && p[0] >= lo[0] && p[0] <= hi[0] && p[1] >= lo[1] && p[1] <= hi[1] && p[2] >= lo[2] && p[2] <= hi[2])
      return 2;
    return 1;
  };
  bool opaque = true;
  for (int r = 0; r < out.rows; ++r) {
    const uint8_t* row = pixels + size_t(r) * size_t(stride);
    for (int x = 0; x < width;) {
      const int k = kind(row + 3 * size_t(x));
      const int start = x;
      while (x < width && kind(row + 3 * size_t(x)) == k) ++x;
      if (k == 0 || k == 2) opaque = false;
      if (k != 0) out.spans.push_back(PixelSpan{start, x, k == 2});
    }
    out.rowStart[size_t(r) + 1] = static_cast<uint32_t>(out.spans.size());
  }
  out.opaque = opaque;
  bool graded = false;
  for (const PixelSpan& span : out.spans) graded = graded || span.graded;
  if (!opaque && !graded && width <= DrawnMaskMaxWidth) {
    const size_t rowBytes = 3 * size_t(width);
    out.drawnMask.assign(rowBytes * size_t(out.rows), 0);
    for (int r = 0; r < out.rows; ++r)
      for (uint32_t i = out.rowStart[size_t(r)]; i < out.rowStart[size_t(r) + 1]; ++i) {
        const PixelSpan& span = out.spans[i];
        std::fill_n(out.drawnMask.begin() + ptrdiff_t(rowBytes * size_t(r) + 3 * size_t(span.start)),
                    3 * size_t(span.end - span.start), uint8_t{0xFF});
      }
  }
  // Rows, top down, whose widest plain run is the same make one rectangle.
  constexpr int MinArea = 4096;
  constexpr size_t MaxAreas = 8;
  Rect open{0, 0, 0, 0};
  auto close = [&](int bottom) {
    open.bottom = bottom;
    // An area 64 wide needs at least 64 rows to count. The first eight from the top are kept, not
    // the eight largest.
    if (open.right > open.left && int64_t{open.right - open.left} * (open.bottom - open.top) >= MinArea &&
        out.hiding.size() < MaxAreas)
      out.hiding.push_back(open);
  };
  for (int p = 0; p < out.rows; ++p) {
    // A positive height means the bottom row is stored first: of 10 rows, picture row 0 is stored
    // row 9.
    const int r = height > 0 ? out.rows - 1 - p : p;
    int left = 0, right = 0;
    for (uint32_t i = out.rowStart[size_t(r)]; i < out.rowStart[size_t(r) + 1]; ++i) {
      const PixelSpan& s = out.spans[i];
      // The leftmost of equally wide runs wins. A row without a plain run stays at 0, 0, which
      // close drops as empty.
      if (!s.graded && s.end - s.start > right - left) left = s.start, right = s.end;
    }
    if (left != open.left || right != open.right) {
      close(p);
      open = Rect{left, p, right, p};
    }
  }
  // The rectangle still open at the bottom has no later row to close it.
  close(out.rows);
  return out;
}
