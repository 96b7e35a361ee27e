/*
 * A move's position comes from the offsets saved at the press, not from the previous move, so
 * skipped pointer events add no drift.
 */
#include "engine/window_drag.h"

#include <cstdlib>

void WindowDrag::Press(int x, int y, int windowX, int windowY) {
  state = State::Armed;
  pressX = x;
  pressY = y;
  startX = windowX;
  startY = windowY;
}

bool WindowDrag::Move(int x, int y, bool leftHeld, int& windowX, int& windowY) {
  if (state == State::Idle) return false;
  if (!leftHeld) {
    End();
    return false;
  }
  if (state == State::Armed) {
    // Either axis alone can start the move: an offset of (3, 3) stays armed, (4, 0) moves.
    if (std::abs(x - pressX) < DragThreshold && std::abs(y - pressY) < DragThreshold) return false;
    state = State::Moving;
  }
  windowX = startX + (x - pressX);
  windowY = startY + (y - pressY);
  return true;
}
