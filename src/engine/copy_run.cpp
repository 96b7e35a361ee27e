#include "engine/copy_run.h"

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define PLINKET_WIDE_ROWS 1
#endif

namespace {

#ifdef PLINKET_WIDE_ROWS
__attribute__((target("avx2"))) void CopyRowsWide(uint8_t* d, ptrdiff_t dStep, const uint8_t* s, ptrdiff_t sStep,
                                                  size_t n, int rows) {
  for (; rows > 0; --rows, d += dStep, s += sStep) {
    const __m256i v0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s));
    const __m256i v1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + 32));
    const __m256i v2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + n - 64));
    const __m256i v3 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(s + n - 32));
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), v0);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + 32), v1);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + n - 64), v2);
    _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + n - 32), v3);
  }
}

// 96 bytes (32 pixels, three registers) at a time, then the rest from the pattern.
__attribute__((target("avx2"))) void FillRowsWide(uint8_t* d, ptrdiff_t dStep, const uint8_t* pattern, size_t n,
                                                  int rows) {
  const __m256i p0 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pattern));
  const __m256i p1 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pattern + 32));
  const __m256i p2 = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(pattern + 64));
  const size_t whole = n - n % 96;
  for (; rows > 0; --rows, d += dStep) {
    for (size_t x = 0; x < whole; x += 96) {
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x), p0);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x + 32), p1);
      _mm256_storeu_si256(reinterpret_cast<__m256i*>(d + x + 64), p2);
    }
    if (whole < n) CopyRun(d + whole, pattern + whole, n - whole);
  }
}

bool HasWideRows() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

void CopyRows(uint8_t* d, ptrdiff_t dStep, const uint8_t* s, ptrdiff_t sStep, size_t n, int rows) {
  if (n > 64 && n <= 128) {
#ifdef PLINKET_WIDE_ROWS
    if (HasWideRows()) {
      CopyRowsWide(d, dStep, s, sStep, n, rows);
      return;
    }
#endif
    for (; rows > 0; --rows, d += dStep, s += sStep) copy_run_detail::Copy65To128(d, s, n);
  } else if (n > 32 && n <= 64) {
    for (; rows > 0; --rows, d += dStep, s += sStep) copy_run_detail::Copy33To64(d, s, n);
  } else {
    for (; rows > 0; --rows, d += dStep, s += sStep) CopyRun(d, s, n);
  }
}

void FillRows(uint8_t* d, ptrdiff_t dStep, const uint8_t* pattern, size_t n, int rows) {
#ifdef PLINKET_WIDE_ROWS
  if (n >= 96 && HasWideRows()) {
    FillRowsWide(d, dStep, pattern, n, rows);
    return;
  }
#endif
  CopyRows(d, dStep, pattern, 0, n, rows);
}
