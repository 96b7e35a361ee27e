/*
 * Turns a style into a platform font request that serves both measuring and drawing. The public
 * measuring functions use the style's unscaled height, while drawing first converts position, clip
 * and height to display pixels. While the display records, DrawText stores its arguments and calls
 * itself again at replay, so the scaling and the choice of surface happen then. A direct draw
 * splits the string around the selection and places the pieces one after another by their measured
 * widths.
 */
#include "engine/window_text.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/window.h"
#include "graphics/text.h"
#include "platform/text.h"

namespace {

// A zero height asks for the font's default size.
constexpr int DefaultHeight = 16;

platform::FontRequest RequestFor(const TextStyle& style, int height) {
  platform::FontRequest r;
  // The bounded length keeps the read inside the array even when all 20 bytes are used and no NUL
  // is present.
  r.face.assign(style.face, strnlen(style.face, sizeof style.face));
  // The sign is dropped, so -24 asks for 24 pixels just as 24 does; 0 becomes 16.
  r.height = height < 0 ? -height : height == 0 ? DefaultHeight : height;
  r.weight = style.weight;
  r.italic = style.italic != 0;
  r.underline = style.underline != 0;
  return r;
}

platform::Rgb FromColorRef(uint32_t c) {
  // Red is the lowest byte: 0x00FF8000 gives red 0, green 128, blue 255.
  return platform::Rgb{static_cast<uint8_t>(c & 0xFF), static_cast<uint8_t>((c >> 8) & 0xFF),
                       static_cast<uint8_t>((c >> 16) & 0xFF)};
}

bool Measure(const OWindow* window, const char* s, size_t length, const platform::FontRequest& font, int& w, int& h) {
  w = h = 0;
  if (!window || !s) return false;
  return platform::MeasureText(font, s, length, w, h);
}

platform::Rect IntegerClip(const RectD& r) {
  platform::Rect c;
  c.left = ToPixel(r.left);
  c.top = ToPixel(r.top);
  // The size is converted on its own rather than the right edge, so clips of equal width stay
  // equally wide wherever they start.
  c.right = c.left + ToPixel(r.right - r.left);
  c.bottom = c.top + ToPixel(r.bottom - r.top);
  return c;
}

}  // namespace

void SetFace(TextStyle& style, const char* face) {
  std::memset(style.face, 0, sizeof style.face);
  // Copies at most 19 bytes, leaving the last zero of the memset as terminator. As the array is
  // cleared first, face must not point into style.face.
  if (face) std::strncpy(style.face, face, sizeof style.face - 1);
}

int TextWidth(const OWindow* window, const char* s, const TextStyle& style) {
  int w = 0, h = 0;
  if (!Measure(window, s, s ? std::strlen(s) : 0, RequestFor(style, style.height), w, h)) return 0;
  return w;
}

void TextPrefixWidths(const OWindow* window, const std::string& s, const TextStyle& style, std::vector<int>& widths) {
  // Sized before the window test, so widths[s.size()] is a valid index, holding 0, even without a
  // window.
  widths.assign(s.size() + 1, 0);
  if (!window) return;
  platform::MeasurePrefixes(RequestFor(style, style.height), s.data(), s.size(), widths);
}

int TextHeight(const OWindow* window, const char* s, const TextStyle& style) {
  int w = 0, h = 0;
  if (!Measure(window, s, s ? std::strlen(s) : 0, RequestFor(style, style.height), w, h)) return 0;
  return h;
}

void DrawText(OWindow* window, const OText* text, const char* s, const TextStyle& style, int x, int y,
              const RectD* clip, int selA, int selB) {
  if (!window || !s || !*s) return;
  if (window->Display().Recording()) {
    // Done later in its place among the recorded draws, with what it was given now.
    const bool clipped = clip != nullptr;
    // The clip is copied because the caller's rectangle may be gone at replay; clipped remembers
    // whether there was one.
    const RectD area = clipped ? *clip : RectD{};
    // The string and style are copied, but window and text are kept as pointers and must live
    // until the replay.
    window->Display().Recording()->Add([=, copy = std::string(s)] {
      DrawText(window, text, copy.c_str(), style, x, y, clipped ? &area : nullptr, selA, selB);
    });
    return;
  }
  Surface& surface = window->Display().CurrentSurface();
  if (surface.Empty() || window->Display().LogicalWidth() <= 0 || window->Display().LogicalHeight() <= 0) return;
  const double sx = window->Display().DisplayWidth() / window->Display().LogicalWidth();
  const double sy = window->Display().DisplayHeight() / window->Display().LogicalHeight();

  RectD area = clip ? *clip : RectD{0, 0, window->Display().LogicalWidth(), window->Display().LogicalHeight()};
  area.left *= sx;
  area.right *= sx;
  area.top *= sy;
  area.bottom *= sy;
  int px = static_cast<int>(x * sx), py = static_cast<int>(y * sy);
  const platform::FontRequest font = RequestFor(style, static_cast<int>(style.height * sy));

  if (window->Display().IsScaled() && text) {
    // The scaled font is not exactly twice as wide as the unscaled one: centre
    // the string in the box the text object measured, scaled. The clip stays
    // the area being repainted; moving it with the string would leave strips
    // of a partly repainted text blank, or paint outside its box.
    int cx = 0, cy = 0;
    const char* own = text->GetText();
    Measure(window, own, std::strlen(own), font, cx, cy);
    // Shifts by half the space left over: a box 100 wide at scale 1.5 is 150, so a string
    // measuring 144 moves 3 pixels right. The text's own string is measured, not s.
    px += ToPixel((text->textWidth * sx - cx) * 0.5);
    py += ToPixel((text->textHeight * sy - cy) * 0.5);
  }
  const platform::Rect limit = IntegerClip(area);

  const int length = static_cast<int>(std::strlen(s));
  // The ends may come in either order or out of range. For 5 characters with selA 4 and selB 2 the
  // pieces are 0-2, 2-4 and 4-5; equal ends leave the middle piece empty.
  const int lo = std::clamp(std::min(selA, selB), 0, length);
  const int hi = std::clamp(std::max(selA, selB), 0, length);
  const platform::TextTarget target{surface.Data(), surface.width, surface.height, surface.stride,
                                     surface.bytesPerPixel, surface.topDown};

  struct Piece {
    int from, to;
    bool selected;
  } pieces[] = {{0, lo, false}, {lo, hi, true}, {hi, length, false}};
  for (const Piece& p : pieces) {
    int w = 0, h = 0;
    if (p.to <= p.from || !Measure(window, s + p.from, size_t(p.to - p.from), font, w, h) || w <= 0) continue;
    platform::TextRun run;
    run.x = px;
    run.y = py;
    run.clip = limit;
    if (p.selected) {
      run.colour = FromColorRef(text ? text->selFore : SelForeDefault);
      run.opaque = true;
      run.background = FromColorRef(text ? text->selBack : SelBackDefault);
    } else {
      run.colour = FromColorRef(style.colour);
    }
    platform::DrawTextRun(font, s + p.from, size_t(p.to - p.from), run, target);
    // The next piece starts where this one's measured width ends; a skipped piece moves nothing.
    px += w;
  }
}
