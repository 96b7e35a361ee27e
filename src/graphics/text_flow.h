#pragma once
// TextFlow: lays paragraphs of text into a window word by word, wrapping at
// the right margin and aligning each line left, centred or right. Callers
// change the style, `align` and `y` between paragraphs.
#include <cstdint>

class OText;
class OWindow;

// `align` values; any other value aligns right.
constexpr int32_t FlowLeft = 1;
constexpr int32_t FlowCentre = 3;

struct TextFlow {
  int32_t x = 0, y = 0;  // the pen: where the next word goes
  int32_t left = 0, right = 0;
  char face[20] = "Arial";
  uint32_t colour = 0;  // COLORREF
  int32_t height = 18;
  int32_t charWidth = 0, escapement = 0, orientation = 0, weight = 0;
  uint8_t italic = 0, underline = 0;
  int32_t align = FlowLeft;
  OWindow* window = nullptr;
};

// The defaults, with the right margin at the window's logical width.
void InitFlow(TextFlow& flow, OWindow* window);
// Sets the margins and puts the pen at the left one.
void SetMargins(TextFlow& flow, int32_t left, int32_t right);
// Adds one text object per word of s to the flow's window; the pen ends at
// the start of the next line. White space separates words.
void AddParagraph(TextFlow& flow, const char* s);
// Copies the flow's font and colour into the text's style.
void ApplyFont(const TextFlow& flow, OText* text);
