#include "graphics/text_flow.h"

#include <cctype>
#include <cstring>
#include <string>
#include <vector>

#include "engine/window.h"
#include "graphics/text.h"

namespace {

// Moves a finished line by the free space its alignment gives: none, half or all.
void AlignLine(const TextFlow& flow, const std::vector<OText*>& line) {
  if (line.empty()) return;
  const OText* last = line.back();
  const int32_t free = static_cast<int32_t>(flow.right - (last->relX + last->width));
  const int32_t shift = flow.align == FlowLeft ? 0 : flow.align == FlowCentre ? free / 2 : free;
  if (shift == 0) return;
  for (OText* t : line) t->MoveBy(shift, 0, 0);
}

}  // namespace

void InitFlow(TextFlow& flow, OWindow* window) {
  flow = TextFlow();
  flow.window = window;
  flow.right = window ? static_cast<int32_t>(window->Display().LogicalWidth()) : 0;
  flow.x = flow.left;
}

void SetMargins(TextFlow& flow, int32_t left, int32_t right) {
  flow.left = left;
  flow.right = right;
  flow.x = left;
}

void ApplyFont(const TextFlow& flow, OText* text) {
  if (!text) return;
  TextStyle& s = text->style;
  std::memcpy(s.face, flow.face, sizeof s.face);
  s.face[sizeof s.face - 1] = '\0';
  s.colour = flow.colour;
  s.height = flow.height;
  s.charWidth = flow.charWidth;
  s.escapement = flow.escapement;
  s.orientation = flow.orientation;
  s.weight = flow.weight;
  s.italic = flow.italic;
  s.underline = flow.underline;
}

void AddParagraph(TextFlow& flow, const char* s) {
  if (!s || !*s || !flow.window) return;
  const size_t length = std::strlen(s);
  std::string word;
  std::vector<OText*> line;
  for (size_t i = 0; i <= length; ++i) {
    const bool end = i == length;
    if (!end && !std::isspace(static_cast<unsigned char>(s[i]))) {
      word += s[i];
      continue;
    }
    // Every word carries its trailing space, so consecutive white space gives words of one space.
    word += ' ';
    auto* t = new OText();
    ApplyFont(flow, t);
    t->SetText(word.c_str());
    flow.window->Add(t);
    t->SetPosition(flow.x, flow.y, 0);
    word.clear();
    if (!end && flow.x + t->width <= flow.right) {
      flow.x = static_cast<int32_t>(flow.x + t->width);
      line.push_back(t);
      continue;
    }
    // The line ends. The paragraph's last word stays on it even when too wide;
    // any other word that did not fit opens the next line.
    if (end) line.push_back(t);
    AlignLine(flow, line);
    line.clear();
    flow.x = flow.left;
    flow.y = static_cast<int32_t>(flow.y + t->height);
    if (!end) {
      t->SetPosition(flow.x, flow.y, 0);
      flow.x = static_cast<int32_t>(flow.x + t->width);
      line.push_back(t);
    }
  }
}
