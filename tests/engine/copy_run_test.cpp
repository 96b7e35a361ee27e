#include "engine/copy_run.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "engine/copy_rows_wide.h"

// Every length class (short, the 16-byte pairs, the wide registers' 65..512,
// the 96-byte fill blocks and their remainders, whole rows), rows going up and
// down: what lands is what a plain byte copy puts there, and nothing beside it.
// Through the plain ones, those chosen for this processor and, where it has
// AVX2, the wide ones directly in their range.
TEST(CopyRun, RowsCopiedAndFilledAsByteByByte) {
  using Copy = void (*)(uint8_t*, ptrdiff_t, const uint8_t*, ptrdiff_t, size_t, int);
  using Fill = void (*)(uint8_t*, ptrdiff_t, const uint8_t*, size_t, int);
  struct Path {
    const char* name;
    Copy copy;
    Fill fill;
    size_t copyFrom, copyTo, fillFrom;  // the lengths each takes
  };
  std::vector<Path> paths = {{"plain", CopyRowsPlain, FillRowsPlain, 0, SIZE_MAX, 0},
                             {"chosen", CopyRows, FillRows, 0, SIZE_MAX, 0}};
  if (HasWideRows()) paths.push_back({"wide", CopyRowsWide, FillRowsWide, 65, WideRowsUpTo, 96});
  const size_t lengths[] = {1, 3, 4, 15, 16, 31, 33, 64, 65, 95, 96, 97, 128, 129, 144, 191, 192, 200, 512, 513, 2400};
  const int rows = 5;
  const size_t stride = 2500;
  std::vector<uint8_t> source(stride * rows), pattern(2403);
  for (size_t i = 0; i < source.size(); ++i) source[i] = uint8_t(i * 13 + 7);
  for (size_t i = 0; i < pattern.size(); ++i) pattern[i] = uint8_t(0x40 + i % 3);
  for (const Path& path : paths)
    for (size_t n : lengths)
      for (bool down : {false, true}) {
        std::vector<uint8_t> copied(stride * rows + 64, 0xEE), filled = copied, expectCopy = copied, expectFill = copied;
        // A bottom-up walk starts at the last row and steps back.
        const size_t first = down ? stride * (rows - 1) : 0;
        const ptrdiff_t step = down ? -ptrdiff_t(stride) : ptrdiff_t(stride);
        for (int r = 0; r < rows; ++r) {
          const size_t at = size_t(ptrdiff_t(first) + r * step) + 5;
          std::memcpy(&expectCopy[at], &source[size_t(r) * stride], n);
          std::memcpy(&expectFill[at], pattern.data(), n);
        }
        if (n >= path.copyFrom && n <= path.copyTo) {
          path.copy(&copied[first + 5], step, source.data(), ptrdiff_t(stride), n, rows);
          EXPECT_EQ(copied, expectCopy) << path.name << " " << n << (down ? " down" : " up");
        }
        if (n >= path.fillFrom) {
          path.fill(&filled[first + 5], step, pattern.data(), n, rows);
          EXPECT_EQ(filled, expectFill) << path.name << " " << n << (down ? " down" : " up");
        }
      }
}
