#pragma once
// What the engine asks of a control. The window routes pointer moves, keys,
// characters, capture and focus changes and the clipboard keys to controls
// through this contract only, so the engine never depends on the controls
// themselves; OControl implements it. Coordinates are relative to the control.
class OGraph;

class ControlInput {
 public:
  // True when the control takes the pointer at (x, y).
  virtual bool HitTest(int x, int y) = 0;
  virtual void OnMouseMove(int x, int y) = 0;
  // key: a virtual-key code, or a mouse button 1 (left), 2 (right), 4 (middle).
  virtual void OnKeyDown(int key, int x, int y) = 0;
  virtual void OnKeyUp(int key, int x, int y) = 0;
  virtual void OnChar(char ch) = 0;
  // The window's capture object became object (null: none).
  virtual void OnCaptureChanged(OGraph* object) = 0;
  // The window's focus control became control (null: none).
  virtual void OnFocusChanged(OGraph* control) = 0;
  virtual void Copy() = 0;
  virtual void Cut() = 0;
  virtual void Paste() = 0;
  // False when the control never takes the keyboard focus.
  virtual bool AcceptsFocus() const = 0;

 protected:
  ~ControlInput() = default;
};
