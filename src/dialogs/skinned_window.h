#pragma once
// OSkinnedWindow: the skinned window under the playing field and every
// dialog. It gives them one look and behaviour: a frame of eight pieces around
// the client, a dark veil with a ball-letter "PAUSE" while paused, ball buttons
// that burst when pressed and act half a second later, no caption commands
// (the windows have no caption), and on the wide playing field three click
// areas: the games page, enlarge and shrink.
//
// A dialog is one of these owned by the game window: the owner is disabled while
// the dialog is open, so the dialog ticks it to keep the game's animations going.
// What a dialog reads of the game or asks of it goes through GameLink.
#include <cstdint>

#include "controls/focus_ring.h"
#include "engine/window.h"
#include "graphics/caption.h"

class OBitmap;
class OControl;

// Caption commands a caption-less skinned window must not act on.
constexpr uint32_t WM_NCLBUTTONDBLCLK = 0x00A3;
constexpr uint32_t WM_SYSCOMMAND = 0x0112;
constexpr platform::WPARAM SC_MOVE = 0xF010;
constexpr platform::WPARAM SC_MAXIMIZE = 0xF030;
constexpr platform::WPARAM SC_KEYMENU = 0xF100;

class OSkinnedWindow : public OWindow {
 public:
  explicit OSkinnedWindow(OSkinnedWindow* owner, const WindowSpec& spec);
  ~OSkinnedWindow() override;

  // Adds the frame pieces (when decorated), the pause caption and the veil, then
  // opens. Subclasses add their own objects first and call this last.
  bool Open() override;
  // Releases the scene; a dialog over the game window then tells the game it has gone.
  bool DestroyScene() override;
  LRESULT HandleMessage(WindowHandle hwnd, uint32_t message, WPARAM wParam, LPARAM lParam) override;
  // Shows or hides the pause veil; unless paused, runs a due ball-button command,
  // ticks the owner and then the window.
  void Tick(uint32_t now) override;
  // The frame's part of a tick would do nothing: no pause to show or hide and
  // none shown, no ball-button command waiting, no owner to tick.
  bool FrameAtRest() const;
  // A left click on one of the wide window's areas acts before the usual handling.
  void OnKeyDown(int key, int x, int y) override;
  // The wide window's three areas come before its drag area.
  bool ClickAreaAt(int x, int y) const override;
  // Ball buttons burst when pressed and schedule their command when clicked.
  void OnControlNotify(OGraph* from, int code) override;

  // A ball button's command, on the frame clock thread once its burst has been seen.
  virtual void OnCommand(OControl* control, int code) = 0;
  // The program is ending with this dialog open (main thread): a command still
  // waiting is dropped and the dialog goes as its Cancel would take it. A dialog
  // that holds something of the player's keeps it first.
  virtual void CloseForQuit();
  // A dialog closed from outside (by the window manager) goes as the player's
  // button would take it: the command already on its way, else this one.
  void QueryClose(bool& allow) override;
  // The button a close from outside presses: the dialog's Cancel or Close, or
  // its one way out. None: the dialog only hands control back to its owner.
  virtual OControl* DismissControl() { return nullptr; }
  // The buttons Escape and Enter press: the dialog's Cancel (or Close) and its OK.
  virtual OControl* CancelControl() { return DismissControl(); }
  virtual OControl* ConfirmControl() { return DismissControl(); }
  // A dialog's keys: Escape, Enter, Tab and Shift+Tab over its visible
  // controls in their order, Space on the one with the focus. True when taken.
  bool DialogKeyDown(int key);
  // Presses control as a click would: a ball button bursts and its command
  // follows, a box ticks or unticks.
  void PressControl(OControl* control);
  // The control the keyboard's ring is on; null when none.
  OControl* KeyFocus() const { return keyFocus; }

  // The answer the game window gives to a close request; cleared by Open.
  bool closeAllowed = false;
  // Open adds the frame pieces.
  bool decorated = true;
  bool paused = false;
  // The exit was confirmed: ball buttons no longer act.
  bool ending = false;
  // The owner, typed so that a dialog can hand control back to it; null once it is gone.
  Link<OSkinnedWindow> ownerWindow;
  // The widest the enlarge area makes the window.
  int largestWidth = 800;
  // The pause veil, one of the window's objects.
  Link<OBitmap> dimmer;

 protected:
  // Shows or takes away the veil and its caption.
  void ShowPause(bool show);
  // Enlarges or shrinks the window one step, with its outline and in the screen's centre.
  void StepSize(bool enlarge);
  // The ball button press: the button vanishes in a burst of its colour.
  void BurstBallButton(OControl* control);
  // The button shows again and its command runs.
  void RunCommand(OControl* control, int code);

  // The ball button whose command is waiting; null when none is.
  OControl* WaitingCommand() const { return commandPending || commandTime != 0 ? commandControl.Get() : nullptr; }
  void DropWaitingCommand() { commandPending = false, commandTime = 0; }

  AStringB pauseCaption;
  AFocusRing focusRing;
  Link<OControl> keyFocus;
  bool pauseShown = false;
  bool commandPending = false;
  uint32_t commandTime = 0;  // when the waiting command was scheduled; 0: none
  Link<OControl> commandControl;  // a button taken away meanwhile takes its command with it
  int16_t commandCode = 0;
};
