// Base input routing of a window: capture, focus and the pointer position.
#include <algorithm>

#include "engine/window.h"

using namespace platform;

void OWindow::GetLogicalCursor(int& x, int& y) const {
  int px = 0, py = 0;
  GetCursorPos(px, py);
  ScreenToClient(hwnd, px, py);
  ToLogical(px, py, x, y);
}

// Raises each side to at least 100, then enlarges the side that is too short for the aspect. With
// display and logical size both 4:3, 800 x 500 is too wide and becomes 800 x 600.
void OWindow::FitAspect(int& w, int& h) const {
  w = std::max(w, 100);
  h = std::max(h, 100);
  if (static_cast<double>(w) / h > static_cast<double>(displayWidth) / displayHeight)
    h = static_cast<int>(w * logicalHeight / logicalWidth);
  else
    w = static_cast<int>(h * logicalWidth / logicalHeight);
}

bool OWindow::ControlAt(int, int) const { return false; }

void OWindow::SetCaptureObject(OGraph* object) {
  if (capture == object) return;
  // Stored before the OS capture is released: if that release leads back here through
  // OnCaptureLost, the equality test above ends the second call.
  capture = object;
  if (object)
    platform::SetCapture(hwnd);
  else if (platform::GetCapture() == hwnd)
    platform::ReleaseCapture();
}

void OWindow::SetFocusControl(OGraph* control) {
  // An object that is no control leaves the focus where it was, while null clears it.
  if (control && !control->AsControl()) return;
  focus = control;
}

void OWindow::FocusNextControl() {}

void OWindow::OnCaptureLost() { SetCaptureObject(nullptr); }
void OWindow::OnMouseMove(int, int) {}
void OWindow::OnKeyDown(int, int, int) {}
void OWindow::OnKeyUp(int, int, int) {}
void OWindow::OnChar(char) {}
