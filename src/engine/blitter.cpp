#include "engine/blitter.h"

#include <algorithm>
#include <cstring>
#include <cstdlib>

#include "engine/copy_run.h"
#include "engine/draw_recording.h"
#include "engine/picture_rows32.h"
#include "engine/pixel_spans.h"
#include "engine/window.h"
#include "graphics/bitmap.h"

namespace {

// 64-bit edges: requests come from doubles and may lie far outside any surface.
struct Edges {
  int64_t left, top, right, bottom;
  bool Empty() const { return left >= right || top >= bottom; }
  bool Inside(int64_t width, int64_t height) const {
    return left >= 0 && top >= 0 && right <= width && bottom <= height;
  }
};

void ToStoredRows(Edges& r, int signedHeight) {
  if (signedHeight <= 0) return;
  const int64_t top = r.top;
  r.top = signedHeight - r.bottom;
  r.bottom = signedHeight - top;
}

Rect ToRect(const Edges& e) {
  return Rect{static_cast<int>(e.left), static_cast<int>(e.top), static_cast<int>(e.right),
                   static_cast<int>(e.bottom)};
}

// The area lies inside a buffer of `size` bytes with rows of `stride` bytes and pixels of `bytes`.
bool FitsBuffer(int64_t left, int64_t top, int64_t width, int64_t height, int64_t stride, size_t size,
                int64_t bytes = 3) {
  if (left < 0 || top < 0 || width <= 0 || height <= 0) return false;
  if ((left + width) * bytes > stride) return false;
  return (top + height - 1) * stride + (left + width) * bytes <= static_cast<int64_t>(size);
}

bool perPixelReference = false;

// The picture of `spans` (pixels of `bytes`) laid over the colour at `colour`
// (blue, green, red), made when it is first asked for; null when the picture has
// no drawn mask or its pixels do not fill the rows it was classified by. The
// fourth byte of a 4-byte pixel comes from the picture, which has it in every pixel.
const uint8_t* ComposedOver(const PixelSpans& spans, const uint8_t* src, size_t srcSize, int srcStride,
                            const uint8_t* colour, int bytes) {
  const size_t width = size_t(spans.width), rowBytes = size_t(bytes) * width;
  if (rowBytes == 0 || spans.rows <= 0 || spans.drawnMask.size() != 3 * width * size_t(spans.rows)) return nullptr;
  if ((size_t(spans.rows) - 1) * size_t(srcStride) + rowBytes > srcSize) return nullptr;
  const uint32_t key = uint32_t(colour[0]) | uint32_t(colour[1]) << 8 | uint32_t(colour[2]) << 16 | uint32_t(bytes) << 24;
  if (spans.composedOver != key || spans.composed.size() != rowBytes * size_t(spans.rows)) {
    // Once a picture and colour: a plain byte loop will do.
    spans.composed.resize(rowBytes * size_t(spans.rows));
    for (size_t r = 0; r < size_t(spans.rows); ++r) {
      const uint8_t* s = src + r * size_t(srcStride);
      const uint8_t* m = spans.drawnMask.data() + r * 3 * width;
      uint8_t* o = spans.composed.data() + r * rowBytes;
      for (size_t x = 0; x < width; ++x, s += bytes, m += 3, o += bytes) {
        for (int i = 0; i < 3; ++i) o[i] = m[i] ? s[i] : colour[i];
        if (bytes == 4) o[3] = s[3];
      }
    }
    spans.composedOver = key;
  }
  return spans.composed.data();
}

// One source pixel s over d with weight W of what lies below: 0 copies it, 240
// and more leave d as it is.
inline void PutWeighted(uint8_t* d, const uint8_t* s, int W) {
  if (W == 0) {
    d[0] = s[0];
    d[1] = s[1];
    d[2] = s[2];
  } else if (W < 240) {
    // s + floor((d - s) * W / 256), written so that the dividend is never negative.
    for (int i = 0; i < 3; ++i) d[i] = static_cast<uint8_t>((s[i] * (256 - W) + d[i] * W) >> 8);
  }
}

}  // namespace

void SetPerPixelReference(bool on) { perPixelReference = on; }
bool PerPixelReference() { return perPixelReference; }

bool ClipBlit(int surfaceWidth, int surfaceHeight, int imageWidth, int imageHeight,
              const BlitRequest& q, Rect& dstOut, Rect& srcOut) {
  const int64_t sw = surfaceWidth, sh = std::llabs(int64_t{surfaceHeight});
  const int64_t iw = imageWidth, ih = std::llabs(int64_t{imageHeight});
  Edges dst{q.dstX, q.dstY, int64_t{q.dstX} + q.w, int64_t{q.dstY} + q.h};
  Edges src{q.srcX, q.srcY, int64_t{q.srcX} + q.srcW, int64_t{q.srcY} + q.srcH};

  // Against the surface first, moving the source edges along...
  if (dst.right > sw) { src.right -= dst.right - sw; dst.right = sw; }
  if (dst.left < 0) { src.left -= dst.left; dst.left = 0; }
  if (dst.bottom > sh) { src.bottom -= dst.bottom - sh; dst.bottom = sh; }
  if (dst.top < 0) { src.top -= dst.top; dst.top = 0; }
  // ...then against the image, moving the destination edges along.
  if (src.right > iw) { dst.right -= src.right - iw; src.right = iw; }
  if (src.left < 0) { dst.left -= src.left; src.left = 0; }
  if (src.bottom > ih) { dst.bottom -= src.bottom - ih; src.bottom = ih; }
  if (src.top < 0) { dst.top -= src.top; src.top = 0; }

  if (src.Empty() || dst.Empty() || !src.Inside(iw, ih) || !dst.Inside(sw, sh)) return false;

  const int64_t w = std::min(src.right - src.left, dst.right - dst.left);
  const int64_t h = std::min(src.bottom - src.top, dst.bottom - dst.top);
  src.right = src.left + w;
  dst.right = dst.left + w;
  src.bottom = src.top + h;
  dst.bottom = dst.top + h;

  ToStoredRows(dst, surfaceHeight);
  ToStoredRows(src, imageHeight);
  dstOut = ToRect(dst);
  srcOut = ToRect(src);
  return true;
}

void CombinePixels(uint8_t* dst, size_t dstSize, const uint8_t* src, size_t srcSize,
                   const Rect& dstRect, const Rect& srcRect, int dstStride, int srcStride,
                   int translucency, uint32_t key, int bitsPerPixel, int tolerance,
                   bool sourceRowsReversed) {
  // Window surfaces are 24-bit; an image of another depth would need converting,
  // which the game never asks for (all its images are 24-bit), so it is not drawn.
  if (bitsPerPixel != 24 || !dst || !src || dstStride < 3 || srcStride < 3) return;
  const int w = srcRect.Width(), h = srcRect.Height();
  if (!FitsBuffer(srcRect.left, srcRect.top, w, h, srcStride, srcSize)) return;
  if (!FitsBuffer(dstRect.left, dstRect.top, w, h, dstStride, dstSize)) return;

  const int J = translucency & 0xFF;
  const int T = tolerance & 0xFF;
  const int c[3] = {int(key & 0xFF), int((key >> 8) & 0xFF), int((key >> 16) & 0xFF)};
  int lo[3] = {0, 0, 0}, hi[3] = {255, 255, 255};
  int D = 0;
  if (T != 0) {
    for (int i = 0; i < 3; ++i) {
      lo[i] = c[i] > T ? c[i] - T : 0;
      hi[i] = c[i] < 255 - T ? c[i] + T : 255;
    }
    D = (255 - J) / (3 * T);
  }

  for (int row = 0; row < h; ++row) {
    const int srcRow = sourceRowsReversed ? srcRect.bottom - 1 - row : srcRect.top + row;
    const uint8_t* s = src + static_cast<size_t>(srcRow) * srcStride + size_t(srcRect.left) * 3;
    uint8_t* d = dst + static_cast<size_t>(dstRect.top + row) * dstStride + size_t(dstRect.left) * 3;
    if (T == 0 && J == 0) {
      // The common case, an opaque sprite: copy every pixel but the key, each run
      // of opaque pixels in one go.
      // Pixels are compared as one 4-byte load where a fourth byte exists to read;
      // only the very last pixel of the buffer is read as three.
      const uint8_t* srcEnd = src + srcSize;
      const int wide = s + 3 * size_t(w) + 1 <= srcEnd ? w : w - 1;
      auto isKey = [&](int x) {
        const uint8_t* p = s + 3 * size_t(x);
        uint32_t v;
        if (x < wide) {
          std::memcpy(&v, p, 4);
          v &= 0xFFFFFFu;  // little-endian: blue, green, red in the low three bytes
        } else {
          v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
        }
        return v == key;
      };
      for (int x = 0; x < w;) {
        while (x < w && isKey(x)) ++x;
        const int start = x;
        while (x < w && !isKey(x)) ++x;
        if (x > start) std::memcpy(d + 3 * size_t(start), s + 3 * size_t(start), 3 * size_t(x - start));
      }
      continue;
    }
    for (int x = 0; x < w; ++x, s += 3, d += 3) {
      const uint32_t pixel = uint32_t(s[0]) | uint32_t(s[1]) << 8 | uint32_t(s[2]) << 16;
      if (pixel == key) continue;
      int W = J;
      if (T != 0 && s[0] >= lo[0] && s[0] <= hi[0] && s[1] >= lo[1] && s[1] <= hi[1] && s[2] >= lo[2] &&
          s[2] <= hi[2])
        W = 255 - D * (std::abs(c[0] - s[0]) + std::abs(c[1] - s[1]) + std::abs(c[2] - s[2]));
      PutWeighted(d, s, W);
    }
  }
}

namespace {

// CombineSpans for pixels of B bytes in both buffers: blue, green, red and, of
// four, a fourth byte that both hold alike and that blending keeps as it is.
template <int B>
void CombineSpansOf(uint8_t* dst, size_t dstSize, const uint8_t* src, size_t srcSize, const PixelSpans& spans,
                    const Rect& dstRect, const Rect& srcRect, int dstStride, int srcStride,
                    int translucency, bool sourceRowsReversed, const uint8_t* background) {
  if (!dst || !src || dstStride < B || srcStride < B) return;
  const int w = srcRect.Width(), h = srcRect.Height();
  if (!FitsBuffer(srcRect.left, srcRect.top, w, h, srcStride, srcSize, B)) return;
  if (!FitsBuffer(dstRect.left, dstRect.top, w, h, dstStride, dstSize, B)) return;
  if (srcRect.right > spans.width || srcRect.bottom > spans.rows) return;

  const int J = translucency & 0xFF;
  const int T = spans.tolerance;
  const uint32_t key = spans.key;
  const int c[3] = {int(key & 0xFF), int((key >> 8) & 0xFF), int((key >> 16) & 0xFF)};
  const int D = T != 0 ? (255 - J) / (3 * T) : 0;
  const int left = srcRect.left, right = srcRect.right;

  const PixelSpan* all = spans.spans.data();
  const uint32_t* rowStart = spans.rowStart.data();
  // Rows are walked with pointers; d is indexed by source column.
  const int step = sourceRowsReversed ? -1 : 1;
  int srcRow = sourceRowsReversed ? srcRect.bottom - 1 : srcRect.top;
  const uint8_t* s = src + static_cast<size_t>(srcRow) * srcStride;
  const ptrdiff_t srcStep = sourceRowsReversed ? -ptrdiff_t{srcStride} : ptrdiff_t{srcStride};
  uint8_t* d = dst + static_cast<size_t>(dstRect.top) * dstStride + size_t(dstRect.left) * B - size_t(left) * B;
  auto weigh = [&](uint8_t* o, const uint8_t* p, int x0, int x1) {
    for (int x = x0; x < x1; ++x, o += B, p += B)
      PutWeighted(o, p, 255 - D * (std::abs(c[0] - p[0]) + std::abs(c[1] - p[1]) + std::abs(c[2] - p[2])));
  };
  const size_t from = B * size_t(left), rowBytes = B * size_t(right - left);
  if (J == 0 && spans.opaque) {
    // Every pixel is drawn as it is: each row is one run.
    CopyRows(d + from, dstStride, s + from, srcStep, rowBytes, h);
    return;
  }
  const uint8_t* under = background ? background + B * size_t(dstRect.left) : nullptr;
  const uint8_t* composed = under && J == 0 ? ComposedOver(spans, src, srcSize, srcStride, under, B) : nullptr;
  if (composed) {
    // Over the bare background the picture comes out the same every time: copied as laid over it once.
    const size_t pictureRow = B * size_t(spans.width);
    const ptrdiff_t step = sourceRowsReversed ? -ptrdiff_t(pictureRow) : ptrdiff_t(pictureRow);
    const uint8_t* c = composed + size_t(srcRow) * pictureRow + from;
    CopyRows(d + from, dstStride, c, step, rowBytes, h);
    return;
  }
  // Any other picture over the background: the area is cleared first.
  if (under) FillRows(d + from, dstStride, under, rowBytes, h);
  if (J == 0 && left == 0 && right == spans.width) {
    // The common draw: the whole width, no translucency.
    for (int row = 0; row < h; ++row, srcRow += step, s += srcStep, d += dstStride) {
      for (const PixelSpan *span = all + rowStart[srcRow], *end = all + rowStart[srcRow + 1]; span != end; ++span) {
        if (!span->graded)
          CopyRun(d + B * size_t(span->start), s + B * size_t(span->start), B * size_t(span->end - span->start));
        else
          weigh(d + B * size_t(span->start), s + B * size_t(span->start), span->start, span->end);
      }
    }
    return;
  }
  for (int row = 0; row < h; ++row, srcRow += step, s += srcStep, d += dstStride) {
    const PixelSpan* end = all + rowStart[srcRow + 1];
    for (const PixelSpan* span = all + rowStart[srcRow]; span != end && span->start < right; ++span) {
      if (span->end <= left) continue;
      const int x0 = span->start > left ? span->start : left;
      const int x1 = span->end < right ? span->end : right;
      if (span->graded) {
        weigh(d + B * size_t(x0), s + B * size_t(x0), x0, x1);
      } else if (J == 0) {
        CopyRun(d + B * size_t(x0), s + B * size_t(x0), B * size_t(x1 - x0));
      } else if (J < 240) {
        uint8_t* o = d + B * size_t(x0);
        const uint8_t* i = s + B * size_t(x0);
        for (size_t n = B * size_t(x1 - x0); n > 0; --n, ++o, ++i)
          *o = static_cast<uint8_t>((*i * (256 - J) + *o * J) >> 8);
      }
    }
  }
}

}  // namespace

void CombineSpans(uint8_t* dst, size_t dstSize, const uint8_t* src, size_t srcSize, const PixelSpans& spans,
                  const Rect& dstRect, const Rect& srcRect, int dstStride, int srcStride,
                  int translucency, bool sourceRowsReversed, const uint8_t* background, int bytesPerPixel) {
  if (bytesPerPixel == 4)
    CombineSpansOf<4>(dst, dstSize, src, srcSize, spans, dstRect, srcRect, dstStride, srcStride, translucency,
                      sourceRowsReversed, background);
  else if (bytesPerPixel == 3)
    CombineSpansOf<3>(dst, dstSize, src, srcSize, spans, dstRect, srcRect, dstStride, srcStride, translucency,
                      sourceRowsReversed, background);
}

bool LaysBackground(const PreparedBlit& b) {
  return b.spans && !b.spans->drawnMask.empty() && (b.translucency & 0xFF) == 0;
}

void PrepareOverBackground(const PreparedBlit& b, const uint8_t* background) {
  const int bytes = b.bitsPerPixel / 8;
  if (b.spans && background && (b.translucency & 0xFF) == 0 && (bytes == 3 || bytes == 4))
    ComposedOver(*b.spans, b.pixels, b.size, b.stride, background + size_t(bytes) * size_t(b.dst.left), bytes);
}

void PlayBlit(Surface& surface, const PreparedBlit& b, int first, int last, const uint8_t* background) {
  Rect dst = b.dst, src = b.src;
  if (first > dst.top || last < dst.bottom) {
    const int from = std::max(first, dst.top) - dst.top, to = std::min(last, dst.bottom) - dst.top;
    if (from >= to) return;
    dst.top = b.dst.top + from;
    dst.bottom = b.dst.top + to;
    // Reversed, the destination's first rows come from the source's last ones.
    src.top = b.reversed ? b.src.bottom - to : b.src.top + from;
    src.bottom = b.reversed ? b.src.bottom - from : b.src.top + to;
  }
  // Pixels are copied as they are: a picture is drawn only into a surface of its pixel size.
  if (b.bitsPerPixel != 8 * surface.bytesPerPixel) return;
  if (b.spans)
    CombineSpans(surface.Data(), surface.Bytes(), b.pixels, b.size, *b.spans, dst, src,
                 surface.stride, b.stride, b.translucency, b.reversed, background, surface.bytesPerPixel);
  else
    CombinePixels(surface.Data(), surface.Bytes(), b.pixels, b.size, dst, src, surface.stride,
                  b.stride, b.translucency, b.key, b.bitsPerPixel, b.tolerance, b.reversed);
}

void BlitImage(OWindow* window, OBitmap* bitmap, int dstX, int dstY, int w, int h, int srcX, int srcY, int srcW,
               int srcH) {
  if (!window || !bitmap) return;
  const OBitmap* image = bitmap;
  BlitRequest q{dstX, dstY, w, h, srcX, srcY, srcW, srcH};
  if (window->Display().IsScaled()) {
    const double sx = window->Display().ScaleX(), sy = window->Display().ScaleY();
    image = bitmap->GetScaled(bitmap->width * sx, bitmap->height * sy);
    if (!image) return;
    const int x1 = ToPixel(dstX * sx), y1 = ToPixel(dstY * sy);
    const int x2 = ToPixel((dstX + w) * sx), y2 = ToPixel((dstY + h) * sy);
    q = BlitRequest{x1, y1, x2 - x1, y2 - y1, x1 - ToPixel(ToPixel(bitmap->winX) * sx),
                    y1 - ToPixel(ToPixel(bitmap->winY) * sy), x2 - x1, y2 - y1};
  }
  Surface& surface = window->Display().CurrentSurface();
  if (surface.Empty() || !image->HasPixels() || !image->info) return;
  PreparedBlit b;
  // A top-down surface counts its stored rows as screen rows: a negative height, as in an image header.
  const int surfaceHeight = surface.topDown ? -surface.height : surface.height;
  if (!ClipBlit(surface.width, surfaceHeight, image->info->width, image->info->height, q, b.dst, b.src)) return;
  b.pixels = image->pixels;
  b.size = image->pixelBytes;
  b.stride = image->stride;
  b.spans = perPixelReference ? nullptr : image->Spans();
  b.translucency = bitmap->translucency;
  b.key = image->key;
  b.bitsPerPixel = image->BitsPerPixel();
  b.tolerance = image->tolerance & 0xFF;
  b.reversed = (surfaceHeight > 0) != (image->info->height > 0);
  if (surface.bytesPerPixel == 4) {
    // A 32-bit surface takes the picture's rows widened once, kept with its runs.
    const uint8_t* rows = b.spans && b.bitsPerPixel == 24
                              ? PictureRows32(*b.spans, b.pixels, b.size, b.stride, surface.fourth)
                              : nullptr;
    if (!rows) return;
    b.pixels = rows;
    b.stride = 4 * b.spans->width;
    b.size = size_t(b.stride) * size_t(b.spans->rows);
    b.bitsPerPixel = 32;
  }
  if (window->Display().Recording())
    window->Display().Recording()->Add(b);
  else
    PlayBlit(surface, b, 0, surface.height);
}
