#pragma once
// The AVX2 row copies: CopyRows and FillRows 32 bytes at a time, taken where
// the processor has AVX2 (asked once) and the row is in their range; the
// plain ones in copy_run.cpp are the reference they must match.
#include <cstddef>
#include <cstdint>

// Beyond this a row is long enough for the library's copy to pay for its call.
constexpr size_t WideRowsUpTo = 512;

// True when the processor runs the wide copies (false in builds for other processors).
bool HasWideRows();
// CopyRows of 65 to WideRowsUpTo bytes a row; only where HasWideRows.
void CopyRowsWide(uint8_t* d, ptrdiff_t dStep, const uint8_t* s, ptrdiff_t sStep, size_t n, int rows);
// FillRows of at least 96 bytes a row; only where HasWideRows.
void FillRowsWide(uint8_t* d, ptrdiff_t dStep, const uint8_t* pattern, size_t n, int rows);
