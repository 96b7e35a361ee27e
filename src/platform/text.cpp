// The text service: measuring, the rendered-run cache and blending runs into pixels.
#include "platform/text.h"

#include <algorithm>
#include <cstring>
#include <list>
#include <mutex>
#include <unordered_map>
#include <vector>

#include "platform/font_cache.h"
#include "platform/test_support.h"

namespace platform {
namespace {

// Rendered runs kept, by count and by coverage bytes: every text of a few
// screens, and a bound that a stream of changing texts cannot push past.
constexpr size_t MaxRuns = 2048;
// The bound is 8,388,608 bytes and counts coverage only, not the keys or list nodes.
constexpr size_t MaxRunBytes = 8u << 20;

// A run's coverage, its box relative to the pen at the top of the cell.
struct RunRaster {
  int left = 0, top = 0, width = 0, rows = 0;
  int advance = 0;
  std::vector<uint8_t> coverage;
};

// Entries live in the list and the map holds iterators to them, which stay valid while other
// entries are moved or erased. A returned pointer lasts until its run is evicted or the cache
// cleared, so callers use it under the service's mutex.
class RunCache {
 public:
  // The cached run for key, made most recent; null when absent.
  const RunRaster* Find(const std::string& key) {
    auto it = index.find(key);
    if (it == index.end()) return nullptr;
    order.splice(order.begin(), order, it->second);
    return &it->second->second;
  }
  // The key must be absent, as it is after a failed Find: a second entry for a key would leave the
  // older one in the list, and evicting that would erase the newer one's index entry.
  const RunRaster* Insert(const std::string& key, RunRaster run) {
    bytes += run.coverage.size();
    order.emplace_front(key, std::move(run));
    index[key] = order.begin();
    // The newest run is never evicted, even when it alone exceeds the byte bound, so the pointer
    // returned below is valid.
    while (order.size() > MaxRuns || (bytes > MaxRunBytes && order.size() > 1)) {
      bytes -= order.back().second.coverage.size();
      index.erase(order.back().first);
      order.pop_back();
    }
    return &order.front().second;
  }
  void Clear() {
    index.clear();
    order.clear();
    bytes = 0;
  }

 private:
  std::list<std::pair<std::string, RunRaster>> order;  // most recent first
  std::unordered_map<std::string, std::list<std::pair<std::string, RunRaster>>::iterator> index;
  size_t bytes = 0;
};

// Two passes over the glyphs: the first finds the box around all ink, the second paints into it.
// With an advance of 10, a glyph at left 1, width 8 covers columns 1 to 8, and a next one at left
// -2, width 9 covers 8 to 16: the box is left 1, width 16, and column 8 is shared.
RunRaster ComposeRun(Font& font, const char* s, size_t length, size_t& rasterised) {
  RunRaster run;
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0, pen = 0;
  // Until a glyph has ink the box is meaningless; starting it from the first inked glyph keeps it
  // from stretching to the pen's origin.
  bool inked = false;
  for (size_t i = 0; i < length; ++i) {
    const GlyphRaster& g = font.Glyph(static_cast<uint8_t>(s[i]), rasterised);
    if (g.width > 0) {
      const int gx = pen + g.left;
      x0 = inked ? std::min(x0, gx) : gx;
      y0 = inked ? std::min(y0, g.top) : g.top;
      x1 = inked ? std::max(x1, gx + g.width) : gx + g.width;
      y1 = inked ? std::max(y1, g.top + g.rows) : g.top + g.rows;
      inked = true;
    }
    pen += g.advance;
  }
  run.advance = pen;
  // A run without ink keeps its advance, so its background and underline are still drawn; with no
  // rows, Blend does nothing.
  if (!inked) return run;
  run.left = x0;
  run.top = y0;
  run.width = x1 - x0;
  run.rows = y1 - y0;
  run.coverage.assign(size_t(run.width) * size_t(run.rows), 0);
  pen = 0;
  for (size_t i = 0; i < length; ++i) {
    const GlyphRaster& g = font.Glyph(static_cast<uint8_t>(s[i]), rasterised);
    for (int y = 0; y < g.rows; ++y) {
      uint8_t* out = run.coverage.data() + size_t(g.top - run.top + y) * size_t(run.width) + size_t(pen + g.left - run.left);
      const uint8_t* in = g.coverage.data() + size_t(y) * size_t(g.width);
      // Where neighbours overlap the stronger coverage wins, so a glyph's empty edge cannot erase
      // the one before it.
      for (int x = 0; x < g.width; ++x) out[x] = std::max(out[x], in[x]);
    }
    pen += g.advance;
  }
  return run;
}

// The clip limited to the target.
Rect Limit(const Rect& clip, const TextTarget& t) {
  // Fill and Blend have no other bounds check, so they must be given a clip that passed through
  // here. The result can be empty or inverted, which DrawTextRun tests.
  return Rect{std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, t.width), std::min(clip.bottom, t.height)};
}

// y counts from the top. In a bottom-up target 100 rows high, row 0 is stored as row 99.
uint8_t* PixelRow(const TextTarget& t, int y) {
  return t.pixels + size_t(t.topDown ? y : t.height - 1 - y) * size_t(t.stride);
}

void Fill(const TextTarget& t, const Rect& clip, int left, int top, int right, int bottom, Rgb c) {
  left = std::max(left, clip.left);
  top = std::max(top, clip.top);
  right = std::min(right, clip.right);
  bottom = std::min(bottom, clip.bottom);
  for (int y = top; y < bottom; ++y) {
    uint8_t* p = PixelRow(t, y) + size_t(t.bytesPerPixel) * size_t(left);
    for (int x = left; x < right; ++x, p += t.bytesPerPixel) {
      p[0] = c.blue;
      p[1] = c.green;
      p[2] = c.red;
    }
  }
}

// Adding 127 rounds to the nearest value: dst 100, src 200 and a 128 give 38427 / 255 = 150.
inline uint8_t Mix(uint8_t dst, uint8_t src, unsigned a) {
  return static_cast<uint8_t>((src * a + dst * (255u - a) + 127u) / 255u);
}

// (x, y) is the pen at the top of the cell; run.left and run.top lead from there to the ink. With
// x 10, run.left 1 and clip.left 15, drawing starts at coverage column 4.
void Blend(const TextTarget& t, const Rect& clip, const RunRaster& run, int x, int y, Rgb c) {
  const int left = std::max(x + run.left, clip.left), right = std::min(x + run.left + run.width, clip.right);
  const int top = std::max(y + run.top, clip.top), bottom = std::min(y + run.top + run.rows, clip.bottom);
  for (int py = top; py < bottom; ++py) {
    const uint8_t* a = run.coverage.data() + size_t(py - y - run.top) * size_t(run.width) + size_t(left - x - run.left);
    uint8_t* p = PixelRow(t, py) + size_t(t.bytesPerPixel) * size_t(left);
    for (int px = left; px < right; ++px, ++a, p += t.bytesPerPixel) {
      if (*a == 0) continue;
      // Mix would give the same colour here; full coverage just skips the arithmetic.
      if (*a == 255) {
        p[0] = c.blue;
        p[1] = c.green;
        p[2] = c.red;
        continue;
      }
      p[0] = Mix(p[0], c.blue, *a);
      p[1] = Mix(p[1], c.green, *a);
      p[2] = Mix(p[2], c.red, *a);
    }
  }
}

// The mutex guards all the other members. Shutdown does not lock it, so ShutdownText does so
// first; stats and observer survive a shutdown.
struct TextService {
  ~TextService() { Shutdown(); }
  void Shutdown() {
    runs.Clear();
    fonts.Clear();
    ShutdownFontconfig();
  }

  std::mutex mutex;
  FontCache fonts;
  RunCache runs;
  TextStats stats;
  TextRunObserver observer;
};

TextService& Service() {
  static TextService service;
  return service;
}

// Cached run of the string in the font: key is the font's id and the bytes.
const RunRaster* RunFor(TextService& s, Font& font, const char* text, size_t length) {
  // The id has a fixed size, so id and text cannot run into each other. Colour and position are
  // left out because a raster holds coverage alone.
  std::string key(reinterpret_cast<const char*>(&font.id), sizeof font.id);
  key.append(text, length);
  if (const RunRaster* run = s.runs.Find(key)) {
    ++s.stats.runsReused;
    return run;
  }
  ++s.stats.runsComposed;
  return s.runs.Insert(key, ComposeRun(font, text, length, s.stats.glyphsRasterised));
}

}  // namespace

bool MeasureText(const FontRequest& request, const char* latin1, size_t length, int& width, int& height) {
  width = height = 0;
  TextService& s = Service();
  std::lock_guard<std::mutex> lock(s.mutex);
  Font* font = s.fonts.Open(request, s.stats.fontsOpened);
  if (!font) return false;
  height = font->CellHeight();
  for (size_t i = 0; i < length; ++i) width += font->Glyph(static_cast<uint8_t>(latin1[i]), s.stats.glyphsRasterised).advance;
  return true;
}

bool MeasurePrefixes(const FontRequest& request, const char* latin1, size_t length, std::vector<int>& widths) {
  // Advances of 7, 5 and 6 give 0, 7, 12, 18.
  widths.assign(length + 1, 0);
  TextService& s = Service();
  std::lock_guard<std::mutex> lock(s.mutex);
  Font* font = s.fonts.Open(request, s.stats.fontsOpened);
  if (!font) return false;
  for (size_t i = 0; i < length; ++i)
    widths[i + 1] = widths[i] + font->Glyph(static_cast<uint8_t>(latin1[i]), s.stats.glyphsRasterised).advance;
  return true;
}

bool DrawTextRun(const FontRequest& request, const char* latin1, size_t length, const TextRun& run,
                 const TextTarget& target) {
  TextService& s = Service();
  TextRunObserver observer;
  {
    // The observer is copied and then called without the lock, so it may itself call the text
    // service; the mutex is not recursive. It also sees draws that are refused below.
    std::lock_guard<std::mutex> lock(s.mutex);
    observer = s.observer;
  }
  if (observer) observer(request, std::string(latin1 ? latin1 : "", latin1 ? length : 0), run);
  // The stride is compared in 64 bits so that a huge width cannot overflow the product.
  if (!latin1 || length == 0 || !target.pixels || target.width <= 0 || target.height <= 0 ||
      (target.bytesPerPixel != 3 && target.bytesPerPixel != 4) ||
      target.stride < int64_t{target.bytesPerPixel} * target.width)
    return false;
  std::lock_guard<std::mutex> lock(s.mutex);
  Font* font = s.fonts.Open(request, s.stats.fontsOpened);
  if (!font) return false;
  const RunRaster* raster = RunFor(s, *font, latin1, length);
  const Rect clip = Limit(run.clip, target);
  if (clip.left >= clip.right || clip.top >= clip.bottom) return false;
  // The order matters: background first, then glyphs, then the underline over both.
  if (run.opaque) Fill(target, clip, run.x, run.y, run.x + raster->advance, run.y + font->CellHeight(), run.background);
  Blend(target, clip, *raster, run.x, run.y, run.colour);
  if (request.underline) {
    const int top = run.y + font->underlineTop;
    Fill(target, clip, run.x, top, run.x + raster->advance, top + font->underlineRows, run.colour);
  }
  return true;
}

bool ResolveFont(const FontRequest& request, ResolvedFont& out) {
  TextService& s = Service();
  std::lock_guard<std::mutex> lock(s.mutex);
  Font* font = s.fonts.Open(request, s.stats.fontsOpened);
  if (!font) return false;
  out.file = font->file.path;
  out.height = font->CellHeight();
  out.ascent = font->ascent;
  out.syntheticBold = font->file.syntheticBold;
  out.syntheticItalic = font->file.syntheticItalic;
  return true;
}

TextStats GetTextStats() {
  TextService& s = Service();
  std::lock_guard<std::mutex> lock(s.mutex);
  return s.stats;
}

void ResetTextStats() {
  TextService& s = Service();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.stats = TextStats();
}

void DropTextCaches() {
  TextService& s = Service();
  std::lock_guard<std::mutex> lock(s.mutex);
  // Both go together, since runs recomposed from kept glyphs would not measure rasterising.
  s.runs.Clear();
  s.fonts.DropGlyphs();
}

void SetTextRunObserver(TextRunObserver observer) {
  TextService& s = Service();
  std::lock_guard<std::mutex> lock(s.mutex);
  // A draw that has already copied the previous observer may still call it after this returns.
  s.observer = std::move(observer);
}

void ShutdownText() {
  TextService& s = Service();
  std::lock_guard<std::mutex> lock(s.mutex);
  s.Shutdown();
}

}  // namespace platform
