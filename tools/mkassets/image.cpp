/*
 * Turns Cairo drawings into key-colour pictures and back again. A caller draws on a Canvas and
 * hands it over with a Backdrop, a function that gives the colour beneath each pixel. Flatten and
 * Opaque share Convert and differ only in which alpha values they keep, while ToCairo goes the
 * other way.
 */
#include "image.h"

#include <algorithm>
#include <cmath>

namespace {

uint8_t Channel(double v) { return uint8_t(std::clamp(std::lround(v), 0L, 255L)); }

// Cairo keeps premultiplied colour; this composes one pixel over the backdrop.
Rgb Compose(uint32_t argb, Rgb under) {
  // The channels already carry their alpha, so only the backdrop is scaled. White at alpha 128
  // over a backdrop channel of 204 gives 128 + 204 * 127 / 255, rounded to 230.
  const int a = argb >> 24;
  const double inv = (255 - a) / 255.0;
  return {Channel(((argb >> 16) & 255) + under.r * inv), Channel(((argb >> 8) & 255) + under.g * inv),
          Channel((argb & 255) + under.b * inv)};
}

// Keeps a drawn pixel off the key colour by the smallest visible step.
Rgb AvoidKey(Rgb c, Rgb key) {
  if (c != key) return c;
  c.r = c.r > 0 ? c.r - 1 : c.r + 1;
  return c;
}

template <typename Keep>
Image Convert(const Canvas& canvas, const Backdrop& backdrop, Keep keep) {
  // Pending drawing must reach the pixel memory before it is read directly.
  cairo_surface_flush(canvas.surface());
  const unsigned char* data = cairo_image_surface_get_data(canvas.surface());
  const int stride = cairo_image_surface_get_stride(canvas.surface());
  Image out(canvas.width(), canvas.height());
  for (int y = 0; y < out.height; ++y) {
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < out.width; ++x) {
      // A rejected pixel keeps the key colour that the Image constructor filled in.
      if (!keep(int(row[x] >> 24))) continue;
      out.At(x, y) = AvoidKey(Compose(row[x], backdrop(x, y)), out.key);
    }
  }
  return out;
}

}  // namespace

Backdrop Plain(Rgb colour) {
  return [colour](int, int) { return colour; };
}

// The returned function holds a reference to the image, so `under` must outlive it. Key pixels of
// `under` also give the fallback, which keeps the key colour from being blended into an edge.
Backdrop Beneath(const Image& under, int left, int top, Rgb fallback) {
  return [&under, left, top, fallback](int x, int y) {
    const int ux = x + left, uy = y + top;
    if (ux < 0 || uy < 0 || ux >= under.width || uy >= under.height || under.IsKey(ux, uy)) return fallback;
    return under.At(ux, uy);
  };
}

Canvas::Canvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height)),
      cr_(cairo_create(surface_)) {
  cairo_set_antialias(cr_, CAIRO_ANTIALIAS_GRAY);
}

Canvas::~Canvas() {
  cairo_destroy(cr_);
  cairo_surface_destroy(surface_);
}

Image Flatten(const Canvas& canvas, const Backdrop& backdrop) {
  return Convert(canvas, backdrop, [](int alpha) { return alpha >= KeyAlphaThreshold; });
}

Image Opaque(const Canvas& canvas, const Backdrop& backdrop) {
  return Convert(canvas, backdrop, [](int) { return true; });
}

// The caller owns the returned surface and must destroy it.
cairo_surface_t* ToCairo(const Image& image, Rgb keyShownAs) {
  cairo_surface_t* s = cairo_image_surface_create(CAIRO_FORMAT_RGB24, image.width, image.height);
  unsigned char* data = cairo_image_surface_get_data(s);
  const int stride = cairo_image_surface_get_stride(s);
  for (int y = 0; y < image.height; ++y) {
    uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(y) * stride);
    for (int x = 0; x < image.width; ++x) {
      const Rgb c = image.IsKey(x, y) ? keyShownAs : image.At(x, y);
      row[x] = 0xFF000000u | (uint32_t(c.r) << 16) | (uint32_t(c.g) << 8) | c.b;
    }
  }
  cairo_surface_mark_dirty(s);
  return s;
}

void SetSource(cairo_t* cr, Rgb c, double alpha) {
  cairo_set_source_rgba(cr, c.r / 255.0, c.g / 255.0, c.b / 255.0, alpha);
}

// A t outside 0..1 extrapolates, and Channel then clamps the result to 0..255.
Rgb Mix(Rgb a, Rgb b, double t) {
  return {Channel(a.r + (b.r - a.r) * t), Channel(a.g + (b.g - a.g) * t), Channel(a.b + (b.b - a.b) * t)};
}
Rgb Lighter(Rgb c, double t) { return Mix(c, {255, 255, 255}, t); }
Rgb Darker(Rgb c, double t) { return Mix(c, {0, 0, 0}, t); }
