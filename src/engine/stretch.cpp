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
  return static_cast<uint8_t>(double(static_cast<int64_t>(sum)) * reciprocal + 1e-10);  // signed: one instruction
}

}  // namespace

bool StretchPixels24(const PixelBufferView& src, uint8_t* dst, size_t dstSize, int dstWidth, int dstHeight,
                     int dstStride, const uint32_t* key) {
  return StretchPixelRows24(src, dst, dstSize, dstWidth, dstHeight, dstStride, key, 0, std::abs(dstHeight));
}

bool StretchPixelRows24(const PixelBufferView& src, uint8_t* dst, size_t dstSize, int dstWidth, int dstHeight,
                        int dstStride, const uint32_t* key, int firstRow, int lastRow) {
  if (!src.pixels || !dst || !BufferHolds(src.size, src.width, src.height, src.stride) ||
      !BufferHolds(dstSize, dstWidth, dstHeight, dstStride))
    return false;
  const int sw = src.width, sh = std::abs(src.height), dw = dstWidth, dh = std::abs(dstHeight);
  firstRow = std::max(firstRow, 0);
  lastRow = std::min(lastRow, dh);
  const Taps cols = MakeTaps(sw, dw), rows = MakeTaps(sh, dh);
  const uint64_t total = uint64_t(sw) * uint64_t(sh);

  // Horizontal sums of the source rows (blue, green, red and the weight of the
  // picture pixels among them), two kept: consecutive destination rows share
  // source rows when enlarging.
  std::vector<uint32_t> rowSum[2] = {std::vector<uint32_t>(size_t(dw) * 4), std::vector<uint32_t>(size_t(dw) * 4)};
  int rowOf[2] = {-1, -1};
  int nextSlot = 0;
  // The sums of source row y, made when neither slot holds them, in a slot
  // other than the one holding row `keep` (still being read).
  auto sumsOfRow = [&](int y, int keep) -> const uint32_t* {
    for (int k = 0; k < 2; ++k)
      if (rowOf[k] == y) return rowSum[k].data();
    const int k = rowOf[0] == keep ? 1 : rowOf[1] == keep ? 0 : nextSlot;
    nextSlot = k ^ 1;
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
    return rowSum[k].data();
  };

  std::vector<uint64_t> acc(size_t(dw) * 4);
  // Most destination pixels cover no key pixel: their weights add up to the
  // whole, whose reciprocal is taken once (see Mean).
  const double wholeReciprocal = 1.0 / double(total);
  const bool byReciprocal = total < (uint64_t{1} << 30);
  for (int y = firstRow; y < lastRow; ++y) {
    // A destination row covers one or two source rows as a rule: those are
    // summed in one pass, any more added after.
    size_t t = rows.start[size_t(y)];
    const size_t end = rows.start[size_t(y) + 1];
    int sy = rows.first[size_t(y)];
    uint64_t* __restrict into = acc.data();
    const size_t n = acc.size();
    const uint64_t w0 = rows.weight[t];
    const uint32_t* __restrict s0 = sumsOfRow(sy, -1);
    if (end - t >= 2) {
      const uint64_t w1 = rows.weight[t + 1];
      const uint32_t* __restrict s1 = sumsOfRow(sy + 1, sy);
      for (size_t i = 0; i < n; ++i) into[i] = w0 * s0[i] + w1 * s1[i];
      t += 2;
      sy += 2;
    } else {
      for (size_t i = 0; i < n; ++i) into[i] = w0 * s0[i];
      t += 1;
      sy += 1;
    }
    for (; t < end; ++t, ++sy) {
      const uint64_t wt = rows.weight[t];
      const uint32_t* __restrict sums = sumsOfRow(sy, -1);
      for (size_t i = 0; i < n; ++i) into[i] += wt * sums[i];
    }
    uint8_t* line = dst + StoredRow(y, dstHeight) * size_t(dstStride);
    for (int j = 0; j < dw; ++j) {
      // Read into locals first: stores through the byte pointer could alias them.
      const uint64_t* a = &acc[size_t(j) * 4];
      const uint64_t b = a[0], g = a[1], r = a[2], weight = a[3];
      uint8_t* out = line + size_t(j) * 3;
      if (key && 2 * weight < total) {
        out[0] = *key & 0xFF;
        out[1] = (*key >> 8) & 0xFF;
        out[2] = (*key >> 16) & 0xFF;
        continue;
      }
      uint8_t mean[3];
      if (weight == total && byReciprocal) {
        mean[0] = Mean(b + total / 2, wholeReciprocal);
        mean[1] = Mean(g + total / 2, wholeReciprocal);
        mean[2] = Mean(r + total / 2, wholeReciprocal);
      } else {
        mean[0] = static_cast<uint8_t>((b + weight / 2) / weight);
        mean[1] = static_cast<uint8_t>((g + weight / 2) / weight);
        mean[2] = static_cast<uint8_t>((r + weight / 2) / weight);
      }
      // A mean of picture pixels that happens to equal the key must still be drawn.
      if (key && (uint32_t(mean[0]) | uint32_t(mean[1]) << 8 | uint32_t(mean[2]) << 16) == *key) mean[0] ^= 1;
      out[0] = mean[0];
      out[1] = mean[1];
      out[2] = mean[2];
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
