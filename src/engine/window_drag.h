#pragma once
// Moving a caption-less window by its drag area. A press there only arms the
// move: the window follows the pointer once the pointer has gone a few pixels
// with the left button still held, and stops when the button goes up. A quick
// click (a touchpad tap gives press and release together) never moves the
// window and leaves nothing following the pointer. Fed the pointer's screen
// positions, it answers where the window goes; the window does the moving.

// How far the pointer goes, on either axis and in screen pixels, before a press
// becomes a move: a hand that clicks is never that still.
constexpr int DragThreshold = 4;

class WindowDrag {
 public:
  // The left button went down in the drag area with the pointer at screen
  // (x, y) and the window's top-left corner at (windowX, windowY).
  void Press(int x, int y, int windowX, int windowY);
  // The pointer is at screen (x, y), the left button held or not. True, with
  // the window's new top-left corner, when the window is to move. Without the
  // button the move is over: its release went elsewhere.
  bool Move(int x, int y, bool leftHeld, int& windowX, int& windowY);
  // The button went up or the window lost the pointer: nothing moves until the next press.
  void End() { state = State::Idle; }

  bool Pressed() const { return state != State::Idle; }
  // The window follows the pointer.
  bool Moving() const { return state == State::Moving; }

 private:
  enum class State { Idle, Armed, Moving };
  State state = State::Idle;
  int pressX = 0, pressY = 0;
  int startX = 0, startY = 0;
};
