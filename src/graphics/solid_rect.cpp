#include "graphics/solid_rect.h"

#include <algorithm>

#include "engine/window.h"

bool OSolidRect::SetPosition(double x, double y, double z) {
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
  if (!v && window) InvalidateSelf(1);
  visible = v;
  if (v && window) InvalidateSelf(0);
}

void OSolidRect::Draw(RectD& rect) {
  ClipToVisible(rect);
  if (rect.Empty() || !window || !visible) return;
  Surface& s = window->CurrentSurface();
  if (s.Empty()) return;
  int x1 = ToPixel(rect.left), y1 = ToPixel(rect.top), x2 = ToPixel(rect.right), y2 = ToPixel(rect.bottom);
  if (window->IsScaled()) {
    x1 = ToPixel(x1 * window->scaleX);
    x2 = ToPixel(x2 * window->scaleX);
    y1 = ToPixel(y1 * window->scaleY);
    y2 = ToPixel(y2 * window->scaleY);
  }
  x1 = std::max(x1, 0);
  y1 = std::max(y1, 0);
  x2 = std::min(x2, s.width);
  y2 = std::min(y2, s.height);
  const uint8_t b = colour & 0xFF, g = (colour >> 8) & 0xFF, r = (colour >> 16) & 0xFF;
  for (int y = y1; y < y2; ++y) {
    uint8_t* p = s.Row(y) + 3 * x1;
    for (int x = x1; x < x2; ++x, p += 3) {
      p[0] = b;
      p[1] = g;
      p[2] = r;
    }
  }
}

OGraph* OSolidRect::Clone() {
  auto* copy = new OSolidRect(colour);
  copy->CopyFrom(this);
  return copy;
}
