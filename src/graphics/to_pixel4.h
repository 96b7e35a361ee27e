#pragma once
// ToPixel four at a time with SSE2 where the processor has it (every x86-64
// does), ToPixel itself elsewhere: for the few files that round rectangles in
// bulk, so that the intrinsics stay out of every file that includes graph.h.
// The plain ToPixel is the reference (the rounding tests compare them).
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "graphics/graph.h"

// ToPixel of four values at once, the same results: a rectangle's edges, or an
// object's place and size, rounded with two vector conversions instead of four.
__attribute__((always_inline)) inline void ToPixel4(double a, double b, double c, double d, int out[4]) {
#if defined(__SSE2__)
  const __m128d x0 = _mm_set_pd(b, a), x1 = _mm_set_pd(d, c);
  const __m128d sign = _mm_set1_pd(-0.0), limit = _mm_set1_pd(2147483647.0);
  // |x| below the limit in every lane (NaN is not): else the scalar clamping.
  const int inRange = _mm_movemask_pd(_mm_cmplt_pd(_mm_andnot_pd(sign, x0), limit)) &
                      _mm_movemask_pd(_mm_cmplt_pd(_mm_andnot_pd(sign, x1), limit));
  if (inRange == 3) {
    const __m128i t0 = _mm_cvttpd_epi32(x0), t1 = _mm_cvttpd_epi32(x1);  // toward zero, in the low lanes
    const __m128d f0 = _mm_sub_pd(x0, _mm_cvtepi32_pd(t0)), f1 = _mm_sub_pd(x1, _mm_cvtepi32_pd(t1));
    const __m128d half = _mm_set1_pd(0.5), minusHalf = _mm_set1_pd(-0.5);
    // Lane masks are all ones (-1): subtracting the "above" mask adds one, adding the "below" one takes one.
    auto low32 = [](__m128d m) { return _mm_shuffle_epi32(_mm_castpd_si128(m), _MM_SHUFFLE(3, 3, 2, 0)); };
    const __m128i up = _mm_unpacklo_epi64(low32(_mm_cmpgt_pd(f0, half)), low32(_mm_cmpgt_pd(f1, half)));
    const __m128i down = _mm_unpacklo_epi64(low32(_mm_cmplt_pd(f0, minusHalf)), low32(_mm_cmplt_pd(f1, minusHalf)));
    const __m128i t = _mm_unpacklo_epi64(t0, t1);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out), _mm_add_epi32(_mm_sub_epi32(t, up), down));
    return;
  }
#endif
  out[0] = ToPixel(a);
  out[1] = ToPixel(b);
  out[2] = ToPixel(c);
  out[3] = ToPixel(d);
}
