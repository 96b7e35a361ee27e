#pragma once
// OText: one line of text drawn by its window's text services straight into
// the back buffer. It is a bitmap for its position, visibility and repaint
// rules but holds no pixels; it measures itself and always takes its measured
// size. A selected range shows in highlight colours (the edit box uses it).
#include <cstdint>
#include <string>

#include "engine/window_text.h"
#include "graphics/bitmap.h"

// Highlight colours (COLORREF) of a new text: light grey on dark grey.
constexpr uint32_t SelBackDefault = 0x00555555;
constexpr uint32_t SelForeDefault = 0x00AAAAAA;

class OText : public OBitmap {
 public:
  explicit OText(const char* s = nullptr);
  ~OText() override = default;

  // Frees the text (it becomes "") and forgets the measured size.
  void Clear() override;
  // Attaches, then measures: measuring needs the window.
  void SetWindow(OWindow* w) override;
  // A new text with a copy of this one's text and style.
  OGraph* Clone() override;
  // Takes the measured size whatever is asked.
  bool SetSize(double w, double h, double d) override;
  void Draw(RectD& rect) override;

  // Replaces the text (null gives ""), reporting the old and the new rectangle.
  void SetText(const char* s);
  const char* GetText() const { return text.c_str(); }
  void SetFont(uint32_t colour, int32_t height, int32_t weight, const char* face);
  void SetStyle(const TextStyle& s);
  // Selects [min(a, b), max(a, b)), both limited to the text.
  void SetSelection(int a, int b);
  void GetSelection(int& start, int& end) const {
    start = selStart;
    end = selEnd;
  }
  // The horizontal extent of character i relative to the text's left edge.
  void GetCharRect(int i, RectD& r) const;
  // The character under x (relative to the left edge); the length past the end.
  int HitChar(double x) const;
  // Measures the text in the window (an empty text as one "W") and takes that size.
  void Measure();

  std::string text;
  int32_t selStart = 0, selEnd = 0;
  uint32_t selBack = SelBackDefault;
  uint32_t selFore = SelForeDefault;
  TextStyle style;
  bool autoSize = true;
  double textWidth = 0, textHeight = 0;

 private:
  // Width of the first n characters.
  int PrefixWidth(size_t n) const;
  int Length() const { return static_cast<int>(text.size()); }
};
