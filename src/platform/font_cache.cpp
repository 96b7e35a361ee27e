#include "platform/font_cache.h"

#include <algorithm>
#include <cstdlib>

namespace platform {
namespace {

// SDL_ttf sizes fonts in points at a resolution; at a point size equal to the
// wanted height, the resolution scales the em in steps of height/72 pixels.
constexpr int BaseDpi = 72;
constexpr int DpiSearch = 16;

int CellAt(TTF_Font* ttf, int points, int dpi) {
  if (TTF_SetFontSizeDPI(ttf, points, static_cast<unsigned>(dpi), static_cast<unsigned>(dpi)) != 0) return -1;
  return TTF_FontAscent(ttf) - TTF_FontDescent(ttf);
}

// Rows of the underline SDL_ttf draws for this font: a run of spaces drawn underlined.
void FindUnderline(Font& font) {
  TTF_SetFontStyle(font.ttf.get(), TTF_GetFontStyle(font.ttf.get()) | TTF_STYLE_UNDERLINE);
  SurfacePtr s(TTF_RenderUTF8_Blended(font.ttf.get(), "  ", SDL_Color{255, 255, 255, 255}));
  TTF_SetFontStyle(font.ttf.get(), TTF_GetFontStyle(font.ttf.get()) & ~TTF_STYLE_UNDERLINE);
  font.underlineTop = font.ascent + 1;
  font.underlineRows = std::max(1, font.CellHeight() / 16);
  if (!s || SDL_LockSurface(s.get()) != 0) return;
  int first = -1, last = -1;
  for (int y = 0; y < s->h; ++y) {
    const auto* row = static_cast<const uint32_t*>(s->pixels) + static_cast<size_t>(y) * (s->pitch / 4);
    if ((row[s->w / 2] >> 24) >= 128) {
      if (first < 0) first = y;
      last = y;
    }
  }
  SDL_UnlockSurface(s.get());
  if (first < 0) return;
  font.underlineTop = first;
  font.underlineRows = last - first + 1;
}

}  // namespace

const GlyphRaster& Font::Glyph(uint8_t c, size_t& rasterised) {
  GlyphRaster& g = glyphs[c];
  if (g.ready) return g;
  g.ready = true;
  ++rasterised;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(ttf.get(), c, &minx, &maxx, &miny, &maxy, &advance) != 0) return g;
  g.advance = advance + overhang;
  SurfacePtr drawn(TTF_RenderGlyph32_Blended(ttf.get(), c, SDL_Color{255, 255, 255, 255}));
  if (!drawn) return g;  // a blank glyph: an advance and no pixels
  SurfacePtr argb(SDL_ConvertSurfaceFormat(drawn.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb || SDL_LockSurface(argb.get()) != 0) return g;
  // SDL_ttf puts the pen at the surface's left edge, or further in when the
  // glyph reaches left of it; the cell's top likewise, unless the glyph rises above it.
  const int penX = std::max(0, -minx), cellTop = std::max(0, maxy - ascent);
  int x0 = argb->w, y0 = argb->h, x1 = 0, y1 = 0;
  auto alpha = [&](int x, int y) {
    return static_cast<uint8_t>(static_cast<const uint32_t*>(argb->pixels)[size_t(y) * size_t(argb->pitch / 4) + size_t(x)] >> 24);
  };
  for (int y = 0; y < argb->h; ++y)
    for (int x = 0; x < argb->w; ++x)
      if (alpha(x, y)) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x + 1);
        y1 = std::max(y1, y + 1);
      }
  if (x0 < x1) {
    g.left = x0 - penX;
    g.top = y0 - cellTop;
    g.width = x1 - x0;
    g.rows = y1 - y0;
    g.coverage.resize(size_t(g.width) * size_t(g.rows));
    for (int y = 0; y < g.rows; ++y)
      for (int x = 0; x < g.width; ++x) g.coverage[size_t(y) * size_t(g.width) + size_t(x)] = alpha(x0 + x, y0 + y);
  }
  SDL_UnlockSurface(argb.get());
  return g;
}

void Font::DropGlyphs() {
  for (GlyphRaster& g : glyphs) g = GlyphRaster();
}

bool FontCache::StartTtf() {
  if (!ttfUp) ttfUp = TTF_Init() == 0;
  return ttfUp;
}

int FontCache::DpiForCell(TTF_Font* ttf, const FaceFile& file, int height) {
  // The em that gives the cell exactly, unrounded, measured once per face at a large size.
  const auto key = std::make_tuple(file.path, file.index, 0);
  auto it = idealDpi.find(key);
  if (it == idealDpi.end()) {
    const int cell = CellAt(ttf, 1000, BaseDpi);
    it = idealDpi.emplace(key, cell > 0 ? BaseDpi * 1000 * 1000 / cell : BaseDpi * 1000).first;
  }
  const int ideal = (it->second + 500) / 1000;
  // Rounded ascent and descent step unevenly: among nearby sizes take the one
  // whose cell is exactly the height and whose em is nearest the ideal; else
  // the nearest cell not above the height.
  int best = ideal, bestScore = 1 << 30;
  for (int dpi = std::max(8, ideal - DpiSearch); dpi <= ideal + DpiSearch; ++dpi) {
    const int cell = CellAt(ttf, height, dpi);
    if (cell < 0) continue;
    const int miss = cell == height ? 0 : cell < height ? 1 + 4 * (height - cell) : 3 + 4 * (cell - height);
    const int score = miss * 1000 + std::abs(dpi - ideal);
    if (score < bestScore) {
      bestScore = score;
      best = dpi;
    }
  }
  return best;
}

Font* FontCache::Open(const FontRequest& request, size_t& opened) {
  if (request.height <= 0 || request.height > MaxHeight || !StartTtf()) return nullptr;
  const bool bold = request.weight >= 600;
  const auto faceKey = std::make_tuple(request.face, bold, request.italic);
  auto face = faces.find(faceKey);
  if (face == faces.end()) {
    FaceFile file;
    if (!MatchFaceFile(request.face, bold, request.italic, file)) return nullptr;
    face = faces.emplace(faceKey, file).first;
  }
  const FaceFile& file = face->second;
  const auto fontKey = std::make_tuple(file.path, file.index, request.height, file.syntheticBold, file.syntheticItalic);
  if (auto it = fonts.find(fontKey); it != fonts.end()) return it->second.get();

  TtfFontPtr ttf(TTF_OpenFontIndexDPI(file.path.c_str(), request.height, file.index, BaseDpi, BaseDpi));
  if (!ttf) return nullptr;
  const int dpi = DpiForCell(ttf.get(), file, request.height);
  if (CellAt(ttf.get(), request.height, dpi) <= 0) return nullptr;
  // Kerning off: glyphs sit at their advances, as the widths are measured.
  TTF_SetFontKerning(ttf.get(), 0);
  int style = TTF_STYLE_NORMAL;
  if (file.syntheticBold) style |= TTF_STYLE_BOLD;
  if (file.syntheticItalic) style |= TTF_STYLE_ITALIC;
  TTF_SetFontStyle(ttf.get(), style);

  auto font = std::make_unique<Font>();
  font->id = nextId++;
  font->file = file;
  font->ascent = TTF_FontAscent(ttf.get());
  font->descent = -TTF_FontDescent(ttf.get());
  font->overhang = file.syntheticBold ? request.height * dpi / BaseDpi / 10 : 0;
  font->ttf = std::move(ttf);
  FindUnderline(*font);
  ++opened;
  if (fonts.size() >= MaxFonts) {
    auto oldest = std::min_element(fonts.begin(), fonts.end(),
                                   [](const auto& a, const auto& b) { return a.second->id < b.second->id; });
    fonts.erase(oldest);
  }
  return fonts.emplace(fontKey, std::move(font)).first->second.get();
}

void FontCache::DropGlyphs() {
  for (auto& f : fonts) f.second->DropGlyphs();
}

void FontCache::Clear() {
  fonts.clear();
  faces.clear();
  idealDpi.clear();
  if (ttfUp) TTF_Quit();
  ttfUp = false;
}

}  // namespace platform
