#pragma once
// OEdit: the one-line text entry (the player's name for the best scores). A
// button whose frame comes from its clip file, whose caption text is the edited
// text, with a blinking caret beside it. The editing itself is the buffer's
// (controls/edit_buffer.h); this control reads the held keys and the clipboard,
// measures the text, and shows the caret, the selection and the scrolling.
#include <cstdint>

#include "controls/button.h"
#include "controls/edit_buffer.h"

class OText;

class OEdit : public OButton {
 public:
  OEdit(const char* captionText, const char* clipFile, int normalStart, int hoverStart, int pressedStart,
        bool acceptsFocus);
  ~OEdit() override = default;

  void Clear() override;
  // A button copy with the same caret index.
  OGraph* Clone() override;
  // Attached to a window the text has a font: the caret takes its height.
  void SetWindow(OWindow* w) override;
  // A new text puts the caret at its end (null leaves it).
  void SetText(const char* text) override;
  void SetTextStyle(const TextStyle& style) override;
  // A moved caret shows solid again (while focused) even when the state is unchanged.
  void UpdateState() override;
  void Copy() override;
  void Cut() override;
  // Clipboard text replaces the selection; control codes are dropped and the
  // text is cut to what the box holds.
  void Paste() override;
  void OnMouseMove(int x, int y) override;
  void OnKeyDown(int key, int x, int y) override;
  void OnKeyUp(int key, int x, int y) override;
  void OnChar(char c) override;

  // Puts the caret before character p (limited to the text) and scrolls it into view.
  void SetCaret(int32_t p);
  int32_t GetCaret() const { return buffer.GetCaret(); }
  void UpdateSelection(int32_t p);
  void ClearSelection();
  void DeleteSelection();
  void DeleteChar(int32_t i);
  bool HasSelection() const { return buffer.HasSelection(); }
  // Gives the caret the height of one line of the current font.
  void RebuildCaret();

  bool caretDirty = true;
  // The text, `caretIndex`, the selection and `selMode`.
  EditBuffer buffer;

 private:
  OEdit() = default;
  OClip* Caret() const;
  // Shows what an edit changed: the text, its selection, the caret and the scroll.
  void Show(unsigned changed);
  void PlaceCaretNow();
  // The character under x, relative to the box.
  int32_t CharAt(int x) const;
};

// The physical keys that steer a selection, read now.
EditKeys HeldEditKeys();
