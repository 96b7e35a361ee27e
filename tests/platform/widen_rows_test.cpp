// The shuffled widening of 24-bit rows against the pixel formula, at every
// width around the steps' edges, for every kind this processor runs.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "platform/widen_rows.h"

using namespace platform;

namespace {

uint32_t Expected(const PixelLayout32& f, const uint8_t* p) {
  return (uint32_t(p[2]) << f.redShift) | (uint32_t(p[1]) << f.greenShift) | (uint32_t(p[0]) << f.blueShift) |
         f.alwaysSet;
}

TEST(WidenRows, EveryKindGivesThePixelFormulaAndWritesNothingElse) {
  const PixelLayout32 layouts[] = {
      {16, 8, 0, 0},            // the X server's usual 24-bit depth
      {16, 8, 0, 0xFF000000u},  // the same with alpha
      {0, 8, 16, 0},            // red and blue the other way round: never shuffled
  };
  const int widths[] = {1,  2,  3,  4,  5,  6,  7,  15, 16, 17, 18, 19,  20,  21,  33,  34,
                        35, 36, 50, 51, 52, 53, 65, 66, 67, 68, 69, 98, 99, 100, 101, 799, 800};
  constexpr int Rows = 3;
  for (WidenKind kind : {WidenKind::Plain, WidenKind::Ssse3, WidenKind::Avx2}) {
    if (!WidenKindRuns(kind)) continue;
    for (const PixelLayout32& layout : layouts)
      for (int width : widths) {
        // Bottom-up rows with padding, the last stored row ending the buffer exactly,
        // so that a read past a row's pixels is a read past the buffer.
        const int stride = (3 * width + 3) & ~3;
        std::vector<uint8_t> src(size_t(stride) * (Rows - 1) + 3 * size_t(width));
        for (size_t i = 0; i < src.size(); ++i) src[i] = uint8_t(i * 37 + i / 7);
        const int pitch = 4 * width + 8;
        std::vector<uint8_t> dst(size_t(pitch) * Rows, 0xA5);
        const uint8_t* top = src.data() + size_t(stride) * (Rows - 1);
        WidenRows(kind, layout, top, -ptrdiff_t(stride), dst.data(), pitch, width, Rows);
        size_t wrong = 0, touched = 0;
        for (int y = 0; y < Rows; ++y) {
          const uint8_t* s = top - ptrdiff_t(stride) * y;
          const uint8_t* d = dst.data() + size_t(pitch) * y;
          for (int x = 0; x < width; ++x) {
            uint32_t v = 0;
            std::memcpy(&v, d + 4 * x, 4);
            wrong += v != Expected(layout, s + 3 * x);
          }
          for (int b = 4 * width; b < pitch; ++b) touched += d[b] != 0xA5;
        }
        EXPECT_EQ(wrong, 0u) << "kind " << int(kind) << " width " << width << " red at " << layout.redShift;
        EXPECT_EQ(touched, 0u) << "kind " << int(kind) << " width " << width;
      }
  }
}

TEST(WidenRows, TheBestKindIsOneThatRuns) { EXPECT_TRUE(WidenKindRuns(BestWidenKind())); }

}  // namespace
