/*
 * Keeps a string, its style and its measured size in step: SetText, SetFont, SetStyle and
 * SetWindow all end in Measure, which asks the window's text services for the size and hands it on
 * through SetSize. Character rectangles and hit tests work from prefix widths in the same style,
 * so they need a window too.
 */
#include "graphics/text.h"

#include <algorithm>
#include <vector>

#include "engine/window.h"

OText::OText(const char* s) : text(s ? s : "") {}

void OText::Clear() {
  text.clear();
  textWidth = textHeight = 0;
}

void OText::Measure() {
  if (window) {
    // An empty text still has one character's size, so an empty field keeps its height.
    const char* measured = text.empty() ? "W" : text.c_str();
    textWidth = TextWidth(window, measured, style);
    textHeight = TextHeight(window, measured, style);
  } else {
    // With no window to measure in, the present size is kept, so the SetSize below changes neither
    // width nor height.
    textWidth = width;
    textHeight = height;
  }
  if (autoSize) SetSize(textWidth, textHeight, depth);
}

void OText::SetText(const char* s) {
  const bool wasVisible = visible;
  // Hiding and showing again reports the old and the new rectangle; a text that was hidden stays
  // hidden.
  if (wasVisible) SetVisible(false);
  Clear();
  text = s ? s : "";
  Measure();
  if (wasVisible) SetVisible(true);
}

void OText::SetFont(uint32_t colour, int32_t height, int32_t weight, const char* face) {
  style.colour = colour;
  style.height = height;
  style.weight = weight;
  SetFace(style, face);
  Measure();
}

void OText::SetStyle(const TextStyle& s) {
  style = s;
  // The copied face may fill its whole array, so the last byte is forced to end it.
  style.face[sizeof style.face - 1] = '\0';
  Measure();
}

void OText::SetWindow(OWindow* w) {
  OGraph::SetWindow(w);
  Measure();
}

bool OText::SetSize(double, double, double) { return OBitmap::SetSize(textWidth, textHeight, depth); }

void OText::SetSelection(int a, int b) {
  const bool wasVisible = visible;
  if (wasVisible) SetVisible(false);
  // On a text of 4 characters, (5, 2) becomes 2 to 4.
  selStart = std::clamp(std::min(a, b), 0, Length());
  selEnd = std::clamp(std::max(a, b), 0, Length());
  if (wasVisible) SetVisible(true);
}

int OText::PrefixWidth(size_t n) const { return TextWidth(window, text.substr(0, n).c_str(), style); }

void OText::GetCharRect(int i, RectD& r) const {
  r = RectD{0, 0, 0, height};
  if (!window || text.empty() || i < 0) return;
  if (i >= Length()) {
    // Past the end the rectangle has no width and sits at the text's right edge.
    r.left = r.right = PrefixWidth(text.size());
    return;
  }
  r.left = PrefixWidth(size_t(i));
  r.right = PrefixWidth(size_t(i) + 1);
}

int OText::HitChar(double x) const {
  if (!window || x < 0 || text.empty()) return 0;
  // One measured run: measuring every prefix anew would cost the square of the length.
  std::vector<int> prefix;
  TextPrefixWidths(window, text, style, prefix);
  // Advances add up, so each character's right edge is the next one's left.
  int left = 0;
  for (int i = 0; i < Length(); ++i) {
    const int right = prefix[size_t(i) + 1];
    // With advances 8, 6 and 7 the right edges are 8, 14 and 21: x = 14 gives character 2, and x =
    // 21 gives the length, 3.
    if (left <= x && x < right) return i;
    left = right;
  }
  return Length();
}

void OText::Draw(RectD& rect) {
  if (!visible || !window) return;
  ClipToVisible(rect);
  if (text.empty()) return;
  // SetText leaves the selection alone, so it may reach past a shorter text: 4 to 9 on 6
  // characters is drawn as 4 to 6.
  const int start = std::clamp(selStart, 0, Length());
  const int end = std::clamp(selEnd, 0, Length());
  DrawText(window, this, text.c_str(), style, static_cast<int>(winX), static_cast<int>(winY), &rect, start, end);
}

OGraph* OText::Clone() {
  auto* copy = new OText("");
  copy->CopyFrom(this);
  copy->autoSize = autoSize;
  copy->style = style;
  // Comes after autoSize and style because SetText ends in Measure, which reads both.
  copy->SetText(text.c_str());
  return copy;
}
