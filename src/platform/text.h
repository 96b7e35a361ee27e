#pragma once
// The OS layer's text service: fonts by face name, weight and style, measuring
// Latin-1 strings, and drawing antialiased runs into 24- or 32-bit pixels.
//
// Face names resolve through fontconfig ("Arial" and "Courier New" land on the
// metric-compatible Liberation faces); a weight of 600 and above is bold. A
// font of height h is opened at the size whose ascent plus descent is h, so
// that h is the cell height as the game's layouts expect. Glyphs are placed by
// their advances without kerning, so a string measures exactly as it is drawn
// and the width of a prefix is where the next character starts.
//
// Open fonts, the rasters of their glyphs and whole rendered runs are cached:
// the compositor draws a text once for every dirty rectangle it overlaps, and
// a run is rasterised once, not once per piece or per frame. Every call is
// safe from any thread; calls are serialised inside the layer.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/os.h"

namespace platform {

// A font as the engine asks for it, in device pixels.
struct FontRequest {
  std::string face;  // Latin-1
  int height = 0;    // cell height: ascent + descent
  int weight = 400;
  bool italic = false;
  bool underline = false;
};

struct Rgb {
  uint8_t red = 0, green = 0, blue = 0;
};

// Pixels to draw into: blue, green, red in 3 bytes a pixel, or in the first
// three of 4 (the fourth is left as it is); rows stored bottom-up unless topDown.
struct TextTarget {
  uint8_t* pixels = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  int bytesPerPixel = 3;
  bool topDown = false;
};

// One run of text: the top-left corner of its cell at (x, y), drawn only inside
// clip (right and bottom exclusive). An opaque run first fills its cell, the
// measured width by the font's height, with background.
struct TextRun {
  int x = 0, y = 0;
  Rect clip;
  Rgb colour;
  bool opaque = false;
  Rgb background;
};

// Width (the sum of the advances) and cell height of length Latin-1 bytes;
// false, and both 0, when no font can be had for the request.
bool MeasureText(const FontRequest& font, const char* latin1, size_t length, int& width, int& height);
// The widths of every prefix of length Latin-1 bytes in one pass: widths[n] is
// what MeasureText gives for the first n bytes (n = 0 .. length). False, and
// every width 0, when no font can be had.
bool MeasurePrefixes(const FontRequest& font, const char* latin1, size_t length, std::vector<int>& widths);
// Draws length Latin-1 bytes; false when no font can be had or nothing is visible.
bool DrawTextRun(const FontRequest& font, const char* latin1, size_t length, const TextRun& run,
                 const TextTarget& target);


// Closes every font and shuts SDL_ttf and fontconfig down. The layer calls it
// at exit by itself; calling it earlier is harmless, and a later text call
// starts the service again.
void ShutdownText();

}  // namespace platform
