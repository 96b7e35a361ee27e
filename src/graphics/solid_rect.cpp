/*
 * Paints one colour into the window's current surface and reports each change of place, size or
 * visibility. Draw takes a rectangle in logical pixels, cuts it to what is visible, rounds and
 * scales it, cuts it to the surface, and then fills at once or leaves the fill to the display's
 * recording.
 */
#include "graphics/solid_rect.h"

#include <algorithm>
#include <cstring>

#include "engine/window.h"

namespace {

// The area in surface pixels (screen rows), already cut to the surface.
void Fill(Surface& s, int x1, int y1, int x2, int y2, uint32_t colour) {
  // One row of the colour, copied into every row of the area.
  const size_t step = size_t(s.bytesPerPixel);
  // Needs x1 < x2 and y1 < y2, which Draw ensures: a negative width would wrap to a huge size, and
  // the first row is written without a test of y2.
  const size_t bytes = static_cast<size_t>(x2 - x1) * step;
  uint8_t* first = s.Row(y1) + step * size_t(x1);
  for (size_t i = 0; i < bytes; i += step) {
    // Lowest byte first: 0x00112233 is stored as 33, 22, 11.
    first[i] = colour & 0xFF;
    first[i + 1] = (colour >> 8) & 0xFF;
    first[i + 2] = (colour >> 16) & 0xFF;
    if (step == 4) first[i + 3] = s.fourth;
  }
  for (int y = y1 + 1; y < y2; ++y) std::memcpy(s.Row(y) + step * size_t(x1), first, bytes);
}

}  // namespace

bool OSolidRect::SetPosition(double x, double y, double z) {
  // The old rectangle must be reported before the move, since afterwards its place is no longer
  // known.
  if (visible && window) InvalidateSelf(1);
  OGraph::SetPosition(x, y, z);
  if (visible && window) InvalidateSelf(0);
  return true;
}

bool OSolidRect::SetSize(double w, double h, double d) {
  if (visible && window) InvalidateSelf(1);
  OGraph::SetSize(w, h, d);
  if (visible && window) InvalidateSelf(0);
  return true;
}

void OSolidRect::SetVisible(bool v) {
  if (v == visible) return;
  // Both reports are made while visible is true: before the flag falls and after it rises.
  if (!v && window) InvalidateSelf(1);
  visible = v;
  if (v && window) InvalidateSelf(0);
}

void OSolidRect::Draw(RectD& rect) {
  ClipToVisible(rect);
  if (rect.Empty() || !window || !visible) return;
  Surface& s = window->Display().CurrentSurface();
  if (s.Empty()) return;
  int x1 = ToPixel(rect.left), y1 = ToPixel(rect.top), x2 = ToPixel(rect.right), y2 = ToPixel(rect.bottom);
  if (window->Display().IsScaled()) {
    // Whole-pixel edges are scaled, not widths, so rectangles that share an edge still meet. At
    // 1.5, edges 10 and 13 become 15 and 19.
    x1 = ToPixel(x1 * window->Display().ScaleX());
    x2 = ToPixel(x2 * window->Display().ScaleX());
    y1 = ToPixel(y1 * window->Display().ScaleY());
    y2 = ToPixel(y2 * window->Display().ScaleY());
  }
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, s.width);
  y2 = std::min(y2, s.height);
  if (x1 >= x2 || y1 >= y2) return;
  if (window->Display().Recording()) {
    // The colour is copied, so a later change does not reach a recorded fill; the surface is held
    // by reference and must outlive the recording.
    window->Display().Recording()->Add([&s, x1, y1, x2, y2, c = colour] { Fill(s, x1, y1, x2, y2, c); });
    return;
  }
  Fill(s, x1, y1, x2, y2, colour);
}

OGraph* OSolidRect::Clone() {
  auto* copy = new OSolidRect(colour);
  copy->CopyFrom(this);
  return copy;
}
