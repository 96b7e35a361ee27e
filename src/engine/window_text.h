#pragma once
// The window's text services: measuring strings and drawing them into the
// window's current surface, over the OS layer's fonts. Strings are Latin-1.
#include <cstdint>
#include <string>
#include <vector>

#include "graphics/graph.h"

class OText;
class OWindow;

// The font and colour of a text. A new style is the text object's default:
// 24 pixels of "Arial", weight 400, black.
struct TextStyle {
  char face[20] = "Arial";  // NUL-terminated
  int32_t height = 24;      // cell height in logical pixels
  int32_t weight = 400;     // 600 and above is bold
  uint32_t colour = 0;      // COLORREF 0x00BBGGRR
  int32_t charWidth = 0;    // kept for the record; glyphs keep their own proportions
  int32_t escapement = 0;   // kept for the record; text is drawn horizontally
  int32_t orientation = 0;
  uint8_t italic = 0;
  uint8_t underline = 0;
};

// Copies face into style.face, cut to fit and NUL-terminated; null leaves it empty.
void SetFace(TextStyle& style, const char* face);

// Width in pixels of s at the style's unscaled size; 0 when it cannot be measured.
int TextWidth(const OWindow* window, const char* s, const TextStyle& style);
// The widths of every prefix of s, measured in one pass: widths[n] is TextWidth
// of its first n characters (n = 0 .. its length).
void TextPrefixWidths(const OWindow* window, const std::string& s, const TextStyle& style, std::vector<int>& widths);
// Height in pixels of s (the font's cell); 0 when it cannot be measured.
int TextHeight(const OWindow* window, const char* s, const TextStyle& style);

// Draws s with its top-left corner at logical (x, y), clipped to clip (or the
// whole window), characters [min(selA, selB), max(selA, selB)) in the text's
// selFore on an opaque selBack, the rest in the style's colour. In a scaled
// window the font is scaled too and the string centred in the text's scaled box.
void DrawText(OWindow* window, const OText* text, const char* s, const TextStyle& style, int x, int y,
              const RectD* clip, int selA, int selB);
