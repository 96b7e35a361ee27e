#pragma once
// Copying one short run of bytes, as the compositor does for every row of a
// sprite and every row of background it clears.
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace copy_run_detail {
struct Block16 {
  uint64_t a, b;
};
inline Block16 Load16(const uint8_t* p) {
  Block16 v;
  std::memcpy(&v, p, 16);
  return v;
}
inline void Store16(uint8_t* p, const Block16& v) { std::memcpy(p, &v, 16); }
// Overlapping blocks from both ends, every load before any store.
inline void Copy65To128(uint8_t* d, const uint8_t* s, size_t n) {
  const Block16 v0 = Load16(s), v1 = Load16(s + 16), v2 = Load16(s + 32), v3 = Load16(s + 48);
  const Block16 v4 = Load16(s + n - 64), v5 = Load16(s + n - 48), v6 = Load16(s + n - 32), v7 = Load16(s + n - 16);
  Store16(d, v0);
  Store16(d + 16, v1);
  Store16(d + 32, v2);
  Store16(d + 48, v3);
  Store16(d + n - 64, v4);
  Store16(d + n - 48, v5);
  Store16(d + n - 32, v6);
  Store16(d + n - 16, v7);
}
inline void Copy33To64(uint8_t* d, const uint8_t* s, size_t n) {
  const Block16 v0 = Load16(s), v1 = Load16(s + 16), v2 = Load16(s + n - 32), v3 = Load16(s + n - 16);
  Store16(d, v0);
  Store16(d + 16, v1);
  Store16(d + n - 32, v2);
  Store16(d + n - 16, v3);
}
}  // namespace copy_run_detail

// Copies n bytes. Runs of a sprite row are short: a library call for each costs
// more than the copy, and every load is done before any store so that no load
// waits on a store it only seems to depend on.
inline void CopyRun(uint8_t* d, const uint8_t* s, size_t n) {
  using copy_run_detail::Block16;
  using copy_run_detail::Load16;
  using copy_run_detail::Store16;
  if (n > 128 || n < 4) {
    std::memcpy(d, s, n);
  } else if (n > 64) {
    copy_run_detail::Copy65To128(d, s, n);
  } else if (n > 32) {
    copy_run_detail::Copy33To64(d, s, n);
  } else if (n >= 16) {
    const Block16 v0 = Load16(s), v1 = Load16(s + n - 16);
    Store16(d, v0);
    Store16(d + n - 16, v1);
  } else if (n >= 8) {
    uint64_t x, y;
    std::memcpy(&x, s, 8);
    std::memcpy(&y, s + n - 8, 8);
    std::memcpy(d, &x, 8);
    std::memcpy(d + n - 8, &y, 8);
  } else {
    uint32_t x, y;
    std::memcpy(&x, s, 4);
    std::memcpy(&y, s + n - 4, 4);
    std::memcpy(d, &x, 4);
    std::memcpy(d + n - 4, &y, 4);
  }
}

// CopyRun of n bytes for each of `rows` rows, d stepping by dStep and s by
// sStep: the size is looked at once, not for every row, and rows of 65 to 512
// bytes go 32 bytes at a time where the processor can.
void CopyRows(uint8_t* d, ptrdiff_t dStep, const uint8_t* s, ptrdiff_t sStep, size_t n, int rows);

// Fills n bytes of each of `rows` rows, d stepping by dStep, from `pattern`: a
// row of at least n bytes that repeats every 3 (one pixel over and over). Rows
// of 96 bytes and more are stored from a few registers, with nothing to load.
void FillRows(uint8_t* d, ptrdiff_t dStep, const uint8_t* pattern, size_t n, int rows);

// CopyRows and FillRows without the wide registers (engine/copy_rows_wide.h):
// the reference the wide ones match, and what runs where they cannot.
void CopyRowsPlain(uint8_t* d, ptrdiff_t dStep, const uint8_t* s, ptrdiff_t sStep, size_t n, int rows);
void FillRowsPlain(uint8_t* d, ptrdiff_t dStep, const uint8_t* pattern, size_t n, int rows);
