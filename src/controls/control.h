#pragma once
// OControl: the interactive object of the engine. A group that keeps five
// state bits, updates them from the input its window passes on, and turns each
// change into a numbered notification for its parent control or its window.
#include <cstdint>
#include <string>

#include "engine/control_input.h"
#include "graphics/group.h"

struct TextStyle;

class OControl : public OGroup, public ControlInput {
 public:
  // `flags` bits.
  static constexpr int32_t Hover = 1;     // the pointer is over it
  static constexpr int32_t Pressed = 2;   // the left button went down on it and is down
  static constexpr int32_t KeyDown = 4;   // Enter went down while it had the focus
  static constexpr int32_t Focused = 8;   // the window's focus control
  static constexpr int32_t Captured = 16; // the window's capture object

  // Notification codes, raised by UpdateState in this order of bits.
  static constexpr int NotifyEntered = 1;
  static constexpr int NotifyLeft = 2;
  static constexpr int NotifyFocused = 4;
  static constexpr int NotifyUnfocused = 8;
  static constexpr int NotifyCaptured = 16;
  static constexpr int NotifyCaptureLost = 32;
  static constexpr int NotifyPressed = 64;
  static constexpr int NotifyReleased = 128;
  static constexpr int NotifyKeyDown = 256;
  static constexpr int NotifyKeyUp = 512;
  static constexpr int NotifyClicked = 1024;

  OControl();
  ~OControl() override = default;

  ControlInput* AsControl() override { return this; }
  void Clear() override;
  // Hiding an attached control takes the window's capture and focus away.
  void SetVisible(bool v) override;

  // Visible and (x, y) inside the control's size.
  bool HitTest(int x, int y) override;
  virtual void SetText(const char* /*text*/) {}
  virtual void SetTextStyle(const TextStyle& /*style*/) {}
  virtual const char* GetText() { return nullptr; }
  // Renders and raises a notification for every bit changed since the last call.
  virtual void UpdateState();
  void Copy() override {}
  void Cut() override {}
  void Paste() override {}
  void OnCaptureChanged(OGraph* object) override;
  // The control takes the capture when the pointer enters it, to hear it leave.
  void OnMouseMove(int x, int y) override;
  void OnFocusChanged(OGraph* control) override;
  void OnKeyDown(int key, int x, int y) override;
  void OnKeyUp(int key, int x, int y) override;
  void OnChar(char) override {}
  // Plays the control's sounds, then passes the code up to the parent control,
  // or to the window when there is no parent.
  virtual void Notify(OControl* source, int code);
  bool AcceptsFocus() const override { return acceptsFocus; }

  int32_t prevFlags = 0;
  std::string hoverSound;  // empty: none
  std::string clickSound;
  int32_t flags = 0;
  bool acceptsFocus = false;

 protected:
  // The common part of a control's Clone: clones of the children, the sounds
  // and acceptsFocus. Returns false when the copy shares nothing.
  bool CopyControlFrom(OControl* copy);
};
