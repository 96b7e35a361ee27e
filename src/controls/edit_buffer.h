#pragma once
// The editing half of the edit box: text, caret, selection and the keys that
// change them, with no window. The box (`OEdit`) reads the physical keys and the
// clipboard, measures the text, and draws what these operations report.
//
//   EditChange, EditKeys    what an operation changed; the keys held meanwhile
//   EditBuffer              typing, deletion, caret moves, selection, paste
//   PlaceCaret              where the caret stands and how far the text scrolls
#include <cstdint>
#include <functional>
#include <string>

// What an operation changed, as a bit set; EditNone means it was not handled
// or left everything as it was.
enum EditChange : unsigned {
  EditNone = 0,
  EditText = 1,       // the text is different
  EditCaret = 2,      // the caret was placed (perhaps at the same index): scroll and redraw it
  EditSelection = 4,  // the selected range is different
};

// The box never holds more characters than this: it takes a name for the best
// scores, and a longer text only costs measuring and scrolling.
constexpr int32_t EditMaxChars = 64;

// `selMode` bits.
enum SelectMode : uint32_t {
  SelectByMouse = 1,  // the left button is held since a click in the box
  SelectByKeys = 2,   // Shift and an arrow are held
};

// The physical keys when the caret moves: selection follows what the player
// holds, not which key message arrived.
struct EditKeys {
  bool shift = false;
  bool arrow = false;  // the left or the right arrow key
  bool mouse = false;  // the left mouse button
};

class EditBuffer {
 public:
  const std::string& GetText() const { return text; }
  // Replaces the text, cut to EditMaxChars; the caret and the selection are limited to it.
  unsigned SetText(const std::string& s);

  int32_t GetCaret() const { return caretIndex; }
  // Puts the caret at p, limited to the text; the selection follows the keys.
  // An empty text keeps the caret at 0 and the selection as it is.
  unsigned SetCaret(int32_t p, const EditKeys& keys);
  // The selection as the caret goes to p. A plain arrow ends it; Shift with an
  // arrow, or the held mouse button, starts or extends it from where it began.
  unsigned UpdateSelection(int32_t p, const EditKeys& keys);

  int32_t SelStart() const { return selStart; }
  int32_t SelEnd() const { return selEnd; }
  bool HasSelection() const { return selStart < selEnd; }
  std::string SelectedText() const;
  unsigned ClearSelection();
  unsigned DeleteSelection(const EditKeys& keys);
  // Removes character i; with a selection, the selection instead.
  unsigned DeleteChar(int32_t i, const EditKeys& keys);

  // Backspace, Delete, Home, End and the two arrows; EditNone for any other key.
  unsigned OnKeyDown(int key, const EditKeys& keys);
  // A click on character `index` puts the caret there; with the button held a
  // mouse selection starts.
  unsigned Click(int32_t index, const EditKeys& keys);
  // The pointer over character `index` while the button is held.
  unsigned Drag(int32_t index, const EditKeys& keys);
  // The left button went up.
  void EndMouseSelection() { selMode = 0; }

  // A typed character replaces the selection; control codes insert nothing, nor
  // does a character that would take the text past EditMaxChars.
  unsigned OnChar(char c, const EditKeys& keys);
  // Clipboard text replaces the selection, with control codes dropped as typing
  // drops them (a name ends up in a TAB-separated record), cut to what fits.
  unsigned Paste(const std::string& clip, const EditKeys& keys);

  uint32_t selMode = 0;

 private:
  // Replaces the selection by as much of s as fits and puts the caret after it.
  unsigned Insert(const std::string& s, const EditKeys& keys);
  unsigned SetSelection(int32_t a, int32_t b);

  std::string text;
  int32_t caretIndex = 0;
  int32_t selStart = 0;
  int32_t selEnd = 0;
};

// True for the characters the box accepts: codes 32 to 255 but the control
// codes DEL (127) and 128 to 159, which no keyboard types and no font draws.
bool IsEditChar(char c);

// Horizontal extent of character i of the shown text, in the text's own
// coordinates: left is the width of the first i characters, right that of the
// first i + 1; both are the whole width at or past the end, and 0 for a
// negative i or an empty text.
struct CharExtent {
  double left = 0;
  double right = 0;
};
using CharExtentFn = std::function<CharExtent(int32_t index)>;

struct CaretPlace {
  double caretX = 0;  // the caret's left edge in the box
  double textX = 0;   // the text's new left edge in the box
};

// Places the caret before character p of a text of `length` characters whose
// left edge is at textX; room is the box width less the caret width. A caret
// that would leave the box scrolls the text so that up to three characters
// beyond it come into view, and always far enough to keep the caret and its
// character inside; an empty text returns to the left edge.
CaretPlace PlaceCaret(int32_t p, int32_t length, double textX, double room, const CharExtentFn& extent);
