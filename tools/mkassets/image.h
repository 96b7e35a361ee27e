#pragma once
// Pictures as the game stores them: opaque 24-bit pixels plus one key colour
// that marks transparency. Drawing happens on Cairo canvases with an alpha
// channel; `Flatten` blends every partly covered pixel over what the picture
// will stand on, because the game draws with tolerance 0 and cannot blend.
#include <cairo.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct Rgb {
  uint8_t r = 0, g = 0, b = 0;
  bool operator==(const Rgb& o) const { return r == o.r && g == o.g && b == o.b; }
  bool operator!=(const Rgb& o) const { return !(*this == o); }
};

// No drawn pixel ever takes this colour; `Flatten` moves any that would.
constexpr Rgb KeyColour{255, 0, 255};
// The window background of the playing field and of every dialog.
constexpr Rgb Lavender{204, 204, 255};

// The key as a clip file stores it: blue + green * 256 + red * 65536.
constexpr uint32_t KeyValue(Rgb c) { return c.b + c.g * 256u + c.r * 65536u; }

struct Image {
  int width = 0;
  int height = 0;
  std::vector<Rgb> pixels;  // top row first
  Rgb key = KeyColour;

  Image() = default;
  Image(int w, int h, Rgb fill = KeyColour) : width(w), height(h), pixels(size_t(w) * h, fill) {}
  Rgb& At(int x, int y) { return pixels[size_t(y) * width + x]; }
  const Rgb& At(int x, int y) const { return pixels[size_t(y) * width + x]; }
  bool IsKey(int x, int y) const { return At(x, y) == key; }
};

// What a picture stands on, by pixel of the picture.
using Backdrop = std::function<Rgb(int x, int y)>;
Backdrop Plain(Rgb colour);
// The part of `under` that lies beneath a picture placed at (left, top) on it;
// outside `under` the fallback colour.
Backdrop Beneath(const Image& under, int left, int top, Rgb fallback = Lavender);

// An ARGB32 Cairo surface with its context, released together.
class Canvas {
 public:
  Canvas(int width, int height);
  ~Canvas();
  Canvas(const Canvas&) = delete;
  Canvas& operator=(const Canvas&) = delete;

  cairo_t* cr() const { return cr_; }
  cairo_surface_t* surface() const { return surface_; }
  int width() const { return width_; }
  int height() const { return height_; }

 private:
  int width_, height_;
  cairo_surface_t* surface_;
  cairo_t* cr_;
};

// Pixels of coverage below this alpha become the key: they would only add a
// faint halo of the backdrop colour around the shape.
constexpr int KeyAlphaThreshold = 8;

// Blends the canvas over the backdrop; uncovered pixels become the key colour.
Image Flatten(const Canvas& canvas, const Backdrop& backdrop);
// The canvas as it shows over the backdrop, fully opaque (no key pixels).
Image Opaque(const Canvas& canvas, const Backdrop& backdrop);

// A Cairo ARGB32 surface showing the image, key pixels drawn as `keyShownAs`.
cairo_surface_t* ToCairo(const Image& image, Rgb keyShownAs);

void SetSource(cairo_t* cr, Rgb c, double alpha = 1.0);
Rgb Mix(Rgb a, Rgb b, double t);  // t = 0 gives a, 1 gives b
Rgb Lighter(Rgb c, double t);     // towards white
Rgb Darker(Rgb c, double t);      // towards black
