#pragma once
// Widening 24-bit rows (blue, green, red bytes) into the 32-bit pixels a window
// surface holds. The common layout (red at bit 16, green at 8, blue at 0) goes
// through a byte shuffle, SSSE3 or AVX2 as the processor has them (asked once);
// any other layout, and the plain kind, shift each pixel into place, which is
// the reference the shuffles must match.
#include <cstddef>
#include <cstdint>

namespace platform {

// Where a 32-bit pixel keeps its colour, and the bits set in every pixel (alpha).
struct PixelLayout32 {
  int redShift = 16, greenShift = 8, blueShift = 0;
  uint32_t alwaysSet = 0;
};

enum class WidenKind { Plain, Ssse3, Avx2 };

// True when this processor runs that kind (Plain always).
bool WidenKindRuns(WidenKind kind);
// The fastest kind this processor runs.
WidenKind BestWidenKind();

// Widens `rows` rows of `width` pixels: src rows step by srcStep bytes (negative
// for a bottom-up image read top-down), dst rows by dstStep. A kind this
// processor does not run, or a layout the shuffles do not make, is done plainly.
void WidenRows(WidenKind kind, const PixelLayout32& layout, const uint8_t* src, ptrdiff_t srcStep, uint8_t* dst,
               ptrdiff_t dstStep, int width, int rows);

// The same with the best kind.
inline void WidenRows(const PixelLayout32& layout, const uint8_t* src, ptrdiff_t srcStep, uint8_t* dst,
                      ptrdiff_t dstStep, int width, int rows) {
  WidenRows(BestWidenKind(), layout, src, srcStep, dst, dstStep, width, rows);
}

}  // namespace platform
