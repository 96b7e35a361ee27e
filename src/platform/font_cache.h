#pragma once
// Internal to the OS layer: open SDL_ttf fonts by request, each with the
// rasters of its Latin-1 glyphs. Not locked: the text service serialises it.
#include <SDL_ttf.h>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "platform/font_face.h"
#include "platform/sdl_owners.h"
#include "platform/text.h"

namespace platform {

struct TtfFontDeleter {
  void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
};
using TtfFontPtr = std::unique_ptr<TTF_Font, TtfFontDeleter>;

using SurfacePtr = SdlSurfacePtr;

// One glyph's coverage (0 to 255), its box relative to the pen at the top of the cell.
struct GlyphRaster {
  bool ready = false;
  int left = 0, top = 0, width = 0, rows = 0;
  int advance = 0;
  std::vector<uint8_t> coverage;
};

struct Font {
  uint64_t id = 0;  // never reused, so cached runs of a closed font cannot be mistaken for a new one's
  FaceFile file;
  TtfFontPtr ttf;
  int ascent = 0;
  int descent = 0;    // below the baseline, positive
  int overhang = 0;   // extra advance of an emboldened glyph
  int underlineTop = 0, underlineRows = 0;
  std::array<GlyphRaster, 256> glyphs;

  int CellHeight() const { return ascent + descent; }
  // The raster of Latin-1 character c, made on first use.
  const GlyphRaster& Glyph(uint8_t c, size_t& rasterised);
  // Drops every glyph raster (benchmarks measure drawing afresh).
  void DropGlyphs();
};

class FontCache {
 public:
  // Heights beyond this are no text the game draws; refusing them bounds every raster.
  static constexpr int MaxHeight = 1024;
  // A window resized by dragging asks for a new height at every step; the oldest fonts go.
  static constexpr size_t MaxFonts = 48;

  // The font for the request; null when none can be had. Opened fonts stay open until Clear.
  Font* Open(const FontRequest& request, size_t& opened);
  void DropGlyphs();
  // Closes every font and SDL_ttf.
  void Clear();

 private:
  bool StartTtf();
  // The DPI at which a font of point size `height` has a cell of `height` pixels.
  int DpiForCell(TTF_Font* ttf, const FaceFile& file, int height);

  bool ttfUp = false;
  uint64_t nextId = 1;
  std::map<std::tuple<std::string, bool, bool>, FaceFile> faces;
  std::map<std::tuple<std::string, int, int>, int> idealDpi;  // file, index, height: at 72 points x 1000
  std::map<std::tuple<std::string, int, int, bool, bool>, std::unique_ptr<Font>> fonts;
};

}  // namespace platform
