#include "platform/widen_rows.h"

#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define PLINKET_WIDEN_X86 1
#endif

namespace platform {
namespace {

void WidenRowPlain(const PixelLayout32& f, const uint8_t* s, uint8_t* d, int width) {
  for (int x = 0; x < width; ++x, s += 3) {
    const uint32_t v = (uint32_t(s[2]) << f.redShift) | (uint32_t(s[1]) << f.greenShift) |
                       (uint32_t(s[0]) << f.blueShift) | f.alwaysSet;
    std::memcpy(d + 4 * size_t(x), &v, 4);
  }
}

bool ShuffleLayout(const PixelLayout32& f) { return f.redShift == 16 && f.greenShift == 8 && f.blueShift == 0; }

#ifdef PLINKET_WIDEN_X86
// Four pixels from the first twelve bytes of a 16-byte load, each given a zero fourth byte.
#define WIDEN_MASK_BYTES -128, 11, 10, 9, -128, 8, 7, 6, -128, 5, 4, 3, -128, 2, 1, 0

// Four pixels from a 16-byte load at s into 16 bytes at d.
#define WIDEN4(s, d, mask, set)                                                         \
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d),                                        \
                   _mm_or_si128(_mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), mask), set))

// The pixels a 4-pixel step leaves: a load reads four bytes past its pixels, so
// the steps stop two pixels short of the row's end and the rest is done
// plainly: nothing past the row is read. Inlined into each kind, so that no
// call crosses from the wide registers' encoding into the older one.
#define WIDEN_TAIL(f, s, d, x, width, mask, set)   \
  for (; x + 6 <= width; x += 4, s += 12, d += 16) \
    WIDEN4(s, d, mask, set);                        \
  WidenRowPlain(f, s, d, width - x)

// Sixteen pixels a step from four loads twelve bytes apart.
__attribute__((target("ssse3"))) void WidenRowSsse3(const PixelLayout32& f, const uint8_t* s, uint8_t* d,
                                                    int width) {
  const __m128i mask = _mm_set_epi8(WIDEN_MASK_BYTES);
  const __m128i set = _mm_set1_epi32(static_cast<int>(f.alwaysSet));
  int x = 0;
  for (; x + 18 <= width; x += 16, s += 48, d += 64) {
    WIDEN4(s, d, mask, set);
    WIDEN4(s + 12, d + 16, mask, set);
    WIDEN4(s + 24, d + 32, mask, set);
    WIDEN4(s + 36, d + 48, mask, set);
  }
  WIDEN_TAIL(f, s, d, x, width, mask, set);
}

// Eight pixels' bytes, twelve in each half of a register.
__attribute__((target("avx2"))) inline __m256i Load8(const uint8_t* p) {
  return _mm256_inserti128_si256(_mm256_castsi128_si256(_mm_loadu_si128(reinterpret_cast<const __m128i*>(p))),
                                 _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 12)), 1);
}

// The same, eight pixels to a register, thirty-two a step. Surfaces without
// alpha bits (the common case) skip the OR that sets them.
template <bool SetsBits>
__attribute__((target("avx2"))) inline void Widen8(const uint8_t* s, uint8_t* d, __m256i mask, __m256i set) {
  const __m256i v = _mm256_shuffle_epi8(Load8(s), mask);
  _mm256_storeu_si256(reinterpret_cast<__m256i*>(d), SetsBits ? _mm256_or_si256(v, set) : v);
}

template <bool SetsBits>
__attribute__((target("avx2"))) inline void WidenRowAvx2Of(const PixelLayout32& f, const uint8_t* s, uint8_t* d,
                                                            int width) {
  const __m256i mask = _mm256_set_epi8(WIDEN_MASK_BYTES, WIDEN_MASK_BYTES);
  const __m256i set = _mm256_set1_epi32(static_cast<int>(f.alwaysSet));
  int x = 0;
  // The last load of a step reads four bytes past its pixels: two pixels to spare.
  for (; x + 34 <= width; x += 32, s += 96, d += 128) {
    Widen8<SetsBits>(s, d, mask, set);
    Widen8<SetsBits>(s + 24, d + 32, mask, set);
    Widen8<SetsBits>(s + 48, d + 64, mask, set);
    Widen8<SetsBits>(s + 72, d + 96, mask, set);
  }
  for (; x + 18 <= width; x += 16, s += 48, d += 64) {
    Widen8<SetsBits>(s, d, mask, set);
    Widen8<SetsBits>(s + 24, d + 32, mask, set);
  }
  const __m128i mask4 = _mm256_castsi256_si128(mask), set4 = _mm256_castsi256_si128(set);
  WIDEN_TAIL(f, s, d, x, width, mask4, set4);
}

__attribute__((target("avx2"))) void WidenRowAvx2(const PixelLayout32& f, const uint8_t* s, uint8_t* d, int width) {
  if (f.alwaysSet)
    WidenRowAvx2Of<true>(f, s, d, width);
  else
    WidenRowAvx2Of<false>(f, s, d, width);
}
#undef WIDEN4
#undef WIDEN_TAIL
#undef WIDEN_MASK_BYTES
#endif

}  // namespace

bool WidenKindRuns(WidenKind kind) {
  switch (kind) {
    case WidenKind::Plain: return true;
#ifdef PLINKET_WIDEN_X86
    case WidenKind::Ssse3: {
      static const bool has = __builtin_cpu_supports("ssse3");
      return has;
    }
    case WidenKind::Avx2: {
      static const bool has = __builtin_cpu_supports("avx2");
      return has;
    }
#endif
    default: return false;
  }
}

WidenKind BestWidenKind() {
  static const WidenKind best = WidenKindRuns(WidenKind::Avx2)    ? WidenKind::Avx2
                                : WidenKindRuns(WidenKind::Ssse3) ? WidenKind::Ssse3
                                                                  : WidenKind::Plain;
  return best;
}

void WidenRows(WidenKind kind, const PixelLayout32& layout, const uint8_t* src, ptrdiff_t srcStep, uint8_t* dst,
               ptrdiff_t dstStep, int width, int rows) {
  if (width <= 0) return;
  if (!ShuffleLayout(layout) || !WidenKindRuns(kind)) kind = WidenKind::Plain;
  for (; rows > 0; --rows, src += srcStep, dst += dstStep) {
    switch (kind) {
#ifdef PLINKET_WIDEN_X86
      case WidenKind::Avx2: WidenRowAvx2(layout, src, dst, width); break;
      case WidenKind::Ssse3: WidenRowSsse3(layout, src, dst, width); break;
#endif
      default: WidenRowPlain(layout, src, dst, width); break;
    }
  }
}

}  // namespace platform
