/*
 * Picks the copy loop once for a whole block of rows, from the row length and what the processor
 * offers, so that rows of 33 to 128 bytes are not sized one by one.
 */
#include "engine/copy_run.h"

#include "engine/copy_rows_wide.h"

void CopyRows(uint8_t* d, ptrdiff_t dStep, const uint8_t* s, ptrdiff_t sStep, size_t n, int rows) {
  if (n > 64 && n <= WideRowsUpTo && HasWideRows())
    CopyRowsWide(d, dStep, s, sStep, n, rows);
  else
    CopyRowsPlain(d, dStep, s, sStep, n, rows);
}

void CopyRowsPlain(uint8_t* d, ptrdiff_t dStep, const uint8_t* s, ptrdiff_t sStep, size_t n, int rows) {
  if (n > 64 && n <= 128) {
    for (; rows > 0; --rows, d += dStep, s += sStep) copy_run_detail::Copy65To128(d, s, n);
  } else if (n > 32 && n <= 64) {
    for (; rows > 0; --rows, d += dStep, s += sStep) copy_run_detail::Copy33To64(d, s, n);
  } else {
    for (; rows > 0; --rows, d += dStep, s += sStep) CopyRun(d, s, n);
  }
}

void FillRows(uint8_t* d, ptrdiff_t dStep, const uint8_t* pattern, size_t n, int rows) {
  if (n >= 96 && HasWideRows())
    FillRowsWide(d, dStep, pattern, n, rows);
  else
    FillRowsPlain(d, dStep, pattern, n, rows);
}

void FillRowsPlain(uint8_t* d, ptrdiff_t dStep, const uint8_t* pattern, size_t n, int rows) {
  // A source step of 0 makes every row read the same pattern row, so a fill is a copy.
  CopyRowsPlain(d, dStep, pattern, 0, n, rows);
}
