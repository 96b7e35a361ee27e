#pragma once
// OCheckbox: a control that owns state controls (in the game two buttons, one
// per value) and shows one at a time. All input goes to the shown state; every
// click moves on to the next state, and the pointer and the keyboard stay with
// the state now shown.
#include "controls/control.h"

class OCheckbox : public OControl {
 public:
  // Two live states: the first is shown. Without them the states are built
  // from clipFile: two buttons from its frames 0-1 and 2-3.
  OCheckbox(OControl* firstState, OControl* secondState, bool acceptsFocus,
            const char* clipFile = "CLP\\def_cbox.clp");
  ~OCheckbox() override = default;

  // The index of the state shown (0 when out of range).
  int GetState() const;
  // Shows state index (0 when past the last), handing over focus and capture.
  void SetState(int index);

  bool HitTest(int x, int y) override;
  void SetText(const char* text) override;
  const char* GetText() override;
  void OnCaptureChanged(OGraph* object) override;
  void OnMouseMove(int x, int y) override;
  void OnFocusChanged(OGraph* control) override;
  void OnKeyDown(int key, int x, int y) override;
  void OnKeyUp(int key, int x, int y) override;
  void OnChar(char ch) override;
  // Heard as the check box's own; a click moves to the next state.
  void Notify(OControl* source, int code) override;
  // A repaint of a state repaints the check box.
  void Invalidate(OGraph* origin, bool* done, uint8_t hiding, RectD& rect) override;

 private:
  // The child shown, when it is a control.
  OControl* StateControl() const;
  void AddState(OControl* state, bool shown);
};
