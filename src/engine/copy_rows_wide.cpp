#include "engine/copy_rows_wide.h"

#include "engine/copy_run.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>

#define LOAD32(p) _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p))
#define STORE32(p, v) _mm256_storeu_si256(reinterpret_cast<__m256i*>(p), v)

__attribute__((target("avx2"))) void CopyRowsWide(uint8_t* d, ptrdiff_t dStep, const uint8_t* s, ptrdiff_t sStep,
                                                  size_t n, int rows) {
  if (n == 96) {
    // A 32-pixel sprite's rows, the most common: three blocks exactly.
    for (; rows > 0; --rows, d += dStep, s += sStep) {
      const __m256i v0 = LOAD32(s), v1 = LOAD32(s + 32), v2 = LOAD32(s + 64);
      STORE32(d, v0);
      STORE32(d + 32, v1);
      STORE32(d + 64, v2);
    }
    return;
  }
  if (n <= 128) {
    // Two blocks from each end, every load before any store.
    for (; rows > 0; --rows, d += dStep, s += sStep) {
      const __m256i v0 = LOAD32(s), v1 = LOAD32(s + 32), v2 = LOAD32(s + n - 64), v3 = LOAD32(s + n - 32);
      STORE32(d, v0);
      STORE32(d + 32, v1);
      STORE32(d + n - 64, v2);
      STORE32(d + n - 32, v3);
    }
    return;
  }
  // Longer rows (a stretched sprite's): blocks along the row, the last one ending with it.
  for (; rows > 0; --rows, d += dStep, s += sStep) {
    for (size_t x = 0; x + 32 < n; x += 32) STORE32(d + x, LOAD32(s + x));
    STORE32(d + n - 32, LOAD32(s + n - 32));
  }
}

// 96 bytes (32 pixels, three registers) at a time, then the rest from the pattern.
__attribute__((target("avx2"))) void FillRowsWide(uint8_t* d, ptrdiff_t dStep, const uint8_t* pattern, size_t n,
                                                  int rows) {
  const __m256i p0 = LOAD32(pattern), p1 = LOAD32(pattern + 32), p2 = LOAD32(pattern + 64);
  const size_t whole = n - n % 96;
  for (; rows > 0; --rows, d += dStep) {
    for (size_t x = 0; x < whole; x += 96) {
      STORE32(d + x, p0);
      STORE32(d + x + 32, p1);
      STORE32(d + x + 64, p2);
    }
    if (whole < n) CopyRun(d + whole, pattern + whole, n - whole);
  }
}

#undef LOAD32
#undef STORE32

bool HasWideRows() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#else
bool HasWideRows() { return false; }
void CopyRowsWide(uint8_t*, ptrdiff_t, const uint8_t*, ptrdiff_t, size_t, int) {}
void FillRowsWide(uint8_t*, ptrdiff_t, const uint8_t*, size_t, int) {}
#endif
