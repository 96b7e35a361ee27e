#include "engine/stretch.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "graphics/bitmap.h"
#include "graphics/graph.h"

namespace {

// For each destination index, the source indices it covers and their weights. In
// units where a source pixel is `to` long and a destination pixel `from` long,
// the weights of one destination pixel add up to `from`.
struct Taps {
  std::vector<int> first;     // first source index of destination pixel j
  std::vector<size_t> start;  // where its weights begin in `weight`
  std::vector<uint32_t> weight;
};

Taps MakeTaps(int from, int to) {
  Taps t;
  t.first.resize(size_t(to));
  t.start.resize(size_t(to) + 1);
  for (int j = 0; j < to; ++j) {
    const int64_t lo = int64_t{j} * from, hi = int64_t{j + 1} * from;
    const int i0 = static_cast<int>(lo / to), i1 = static_cast<int>((hi - 1) / to);
    t.first[size_t(j)] = i0;
    t.start[size_t(j)] = t.weight.size();
    for (int i = i0; i <= i1; ++i) {
      const int64_t a = std::max(lo, int64_t{i} * to), b = std::min(hi, int64_t{i + 1} * to);
      t.weight.push_back(static_cast<uint32_t>(b - a));
    }
  }
  t.start[size_t(to)] = t.weight.size();
  return t;
}

size_t StoredRow(int pictureRow, int signedHeight) {
  return static_cast<size_t>(signedHeight > 0 ? signedHeight - 1 - pictureRow : pictureRow);
}

bool BufferHolds(size_t size, int width, int height, int stride) {
  if (width <= 0 || height == 0 || stride < int64_t{width} * 3) return false;
  return int64_t{stride} * std::llabs(int64_t{height}) <= static_cast<int64_t>(size);
}

// The whole part of sum / whole, from the reciprocal of the whole: exact,
// since the quotient is below 256 and its fraction is 0 or at least 1 / whole
// from the next whole number (whole is below 2^30), far more than the
// product's rounding; the small addition lifts an exact quotient the rounding
// took just below its whole number.
uint8_t Mean(uint64_t sum, double reciprocal) {
  return static_cast<uint8_t>(double(sum) * reciprocal + 1e-10);
}

}  // namespace

bool StretchPixels24(const PixelBufferView& src, uint8_t* dst, size_t dstSize, int dstWidth, int dstHeight,
                     int dstStride, const uint32_t* key) {
  if (!src.pixels || !dst || !BufferHolds(src.size, src.width, src.height, src.stride) ||
      !BufferHolds(dstSize, dstWidth, dstHeight, dstStride))
    return false;
  const int sw = src.width, sh = std::abs(src.height), dw = dstWidth, dh = std::abs(dstHeight);
  const Taps cols = MakeTaps(sw, dw), rows = MakeTaps(sh, dh);
  const uint64_t total = uint64_t(sw) * uint64_t(sh);

  // Horizontal sums of the source rows (blue, green, red and the weight of the
  // picture pixels among them), two kept: consecutive destination rows share
  // source rows when enlarging.
  std::vector<uint32_t> rowSum[2] = {std::vector<uint32_t>(size_t(dw) * 4), std::vector<uint32_t>(size_t(dw) * 4)};
  int rowOf[2] = {-1, -1};
  int nextSlot = 0;
  auto sumsOfRow = [&](int y) -> const std::vector<uint32_t>& {
    for (int k = 0; k < 2; ++k)
      if (rowOf[k] == y) return rowSum[k];
    const int k = nextSlot;
    nextSlot ^= 1;
    rowOf[k] = y;
    const uint8_t* line = src.pixels + StoredRow(y, src.height) * size_t(src.stride);
    uint32_t* out = rowSum[k].data();
    for (int j = 0; j < dw; ++j) {
      uint32_t b = 0, g = 0, r = 0, picture = 0;
      const uint8_t* p = line + size_t(cols.first[size_t(j)]) * 3;
      for (size_t t = cols.start[size_t(j)]; t < cols.start[size_t(j) + 1]; ++t, p += 3) {
        const uint32_t wt = cols.weight[t];
        if (key && (uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16) == *key) continue;
        b += wt * p[0];
        g += wt * p[1];
        r += wt * p[2];
        picture += wt;
      }
      out[4 * j] = b;
      out[4 * j + 1] = g;
      out[4 * j + 2] = r;
      out[4 * j + 3] = picture;
    }
    return rowSum[k];
  };

  std::vector<uint64_t> acc(size_t(dw) * 4);
  // Most destination pixels cover no key pixel: their weights add up to the
  // whole, whose reciprocal is taken once (see Mean).
  const double wholeReciprocal = 1.0 / double(total);
  const bool byReciprocal = total < (uint64_t{1} << 30);
  for (int y = 0; y < dh; ++y) {
    std::fill(acc.begin(), acc.end(), 0);
    int sy = rows.first[size_t(y)];
    for (size_t t = rows.start[size_t(y)]; t < rows.start[size_t(y) + 1]; ++t, ++sy) {
      const uint64_t wt = rows.weight[t];
      const uint32_t* __restrict sums = sumsOfRow(sy).data();
      uint64_t* __restrict into = acc.data();
      for (size_t i = 0, n = acc.size(); i < n; ++i) into[i] += wt * sums[i];
    }
    uint8_t* line = dst + StoredRow(y, dstHeight) * size_t(dstStride);
    for (int j = 0; j < dw; ++j) {
      const uint64_t* a = &acc[size_t(j) * 4];
      uint8_t* out = line + size_t(j) * 3;
      if (key && 2 * a[3] < total) {
        out[0] = *key & 0xFF;
        out[1] = (*key >> 8) & 0xFF;
        out[2] = (*key >> 16) & 0xFF;
        continue;
      }
      if (a[3] == total && byReciprocal)
        for (int c = 0; c < 3; ++c) out[c] = Mean(a[c] + total / 2, wholeReciprocal);
      else
        for (int c = 0; c < 3; ++c) out[c] = static_cast<uint8_t>((a[c] + a[3] / 2) / a[3]);
      // A mean of picture pixels that happens to equal the key must still be drawn.
      if (key && (uint32_t(out[0]) | uint32_t(out[1]) << 8 | uint32_t(out[2]) << 16) == *key) out[0] ^= 1;
    }
  }
  return true;
}

void StretchImage(OWindow*, OBitmap* dst, const OBitmap* src) {
  if (!dst || !src || !dst->pixels || !src->pixels || !dst->info || !src->info) return;
  const BitmapHeader& d = *dst->info;
  const BitmapHeader& s = *src->info;
  if (d.bitsPerPixel == s.bitsPerPixel && d.width == s.width && d.height == s.height) {
    std::memcpy(dst->pixels, src->pixels, std::min(size_t(d.imageSize), std::min(dst->pixelBytes, src->pixelBytes)));
    return;
  }
  // Other depths are never drawn into a window, so there is nothing to resize them for.
  if (d.bitsPerPixel != 24 || s.bitsPerPixel != 24) return;
  StretchPixels24({src->pixels, src->pixelBytes, s.width, s.height, src->stride}, dst->pixels, dst->pixelBytes,
                  d.width, d.height, dst->stride, &src->key);
}
