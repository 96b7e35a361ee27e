// Input routing of a window: pointer events to the capture object or the
// control under the pointer, keys to the focus control, capture and focus
// changes, and the drag area.
#include "engine/input_router.h"

#include <algorithm>

#include "engine/window.h"

using namespace platform;

namespace {

bool IsPointerKey(int key) { return key == VK_LBUTTON || key == VK_RBUTTON || key == VK_MBUTTON; }

// The contract of a control, or null for none (a capture or focus link that is gone).
ControlInput* ControlOf(OGraph* object) { return object ? object->AsControl() : nullptr; }

// Window coordinates made relative to the control, as controls hear them.
int RelX(const OGraph* o, int x) { return static_cast<int>(x - o->winX); }
int RelY(const OGraph* o, int y) { return static_cast<int>(y - o->winY); }

}  // namespace

void InputRouter::GetLogicalCursor(int& x, int& y) const {
  int px = 0, py = 0;
  GetCursorPos(px, py);
  ScreenToClient(window.Handle(), px, py);
  ToLogical(px, py, x, y);
}

void InputRouter::ToLogical(int px, int py, int& x, int& y) const { window.Display().ToLogical(px, py, x, y); }

bool InputRouter::ControlAt(int x, int y) const {
  for (OGraph* c : window.Controls()) {
    ControlInput* control = ControlOf(c);
    if (control && control->HitTest(RelX(c, x), RelY(c, y))) return true;
  }
  return false;
}

void InputRouter::SetCaptureObject(OGraph* object) {
  if (capture == object) return;
  OGraph* old = capture;
  if (ControlInput* c = ControlOf(old)) c->OnCaptureChanged(object);
  capture = object;
  // A tick may drop the capture (a control hidden or removed on the clock
  // thread); SDL is the main thread's, so the OS capture follows from there.
  if (IsMainThread() || !IsOsWindow(window.Handle()))
    SyncOsCapture();
  else
    PostMessage(window.Handle(), WM_SYNCCAPTURE, 0, 0);
  if (object && capture == object)
    if (ControlInput* c = ControlOf(object)) c->OnCaptureChanged(object);
}

void InputRouter::SyncOsCapture() {
  const WindowHandle hwnd = window.Handle();
  if (!hwnd) return;
  if (capture && GetCapture() != hwnd)
    SetCapture(hwnd);
  else if (!capture && GetCapture() == hwnd)
    ReleaseCapture();
}

void InputRouter::SetFocusControl(OGraph* control) {
  if (control) {
    ControlInput* c = ControlOf(control);
    if (!c || !c->AcceptsFocus()) return;
  }
  if (focus == control) return;
  if (ControlInput* c = ControlOf(focus)) c->OnFocusChanged(control);
  focus = control;
  if (ControlInput* c = ControlOf(control)) c->OnFocusChanged(control);
}

void InputRouter::FocusNextControl() {
  size_t start = 0;
  if (focus) {
    // The focus may be a part of a control (a check box's state): find its top.
    OGraph* top = focus;
    while (OGraph* p = top->GetParent()) top = p;
    const std::vector<GraphLink>& controls = window.Controls();
    auto it = std::find(controls.begin(), controls.end(), top);
    start = it != controls.end() ? static_cast<size_t>(it - controls.begin()) + 1 : 1;
  }
  const std::vector<GraphLink>& controls = window.Controls();
  for (size_t i = start; i < controls.size(); ++i) {
    ControlInput* c = ControlOf(controls[i]);
    if (c && c->AcceptsFocus()) {
      SetFocusControl(controls[i]);
      return;
    }
  }
  SetFocusControl(nullptr);
}

void InputRouter::Drop() {
  capture = nullptr;
  focus = nullptr;
}

void InputRouter::MouseMove(int x, int y) {
  GraphLink previous;
  if (ControlInput* c = ControlOf(capture)) {
    previous = capture;
    c->OnMouseMove(RelX(previous, x), RelY(previous, y));
    // A pointer that went straight from one control onto another lets the
    // first go; the second must hear the same move, or a click that follows
    // at once (a single motion event) would reach nobody.
    if (capture || !previous) return;
  }
  // A control handler may add or remove controls: walk a copy of links.
  const std::vector<GraphLink> list(window.Controls().begin(), window.Controls().end());
  for (OGraph* o : list) {
    ControlInput* c = ControlOf(o);
    if (!c || o->window != &window || o == previous) continue;
    if (c->HitTest(RelX(o, x), RelY(o, y))) c->OnMouseMove(RelX(o, x), RelY(o, y));
    if (capture) return;  // the control under the pointer took the capture
  }
}

void InputRouter::PointerLeft() {
  if (ControlInput* c = ControlOf(capture)) c->OnMouseMove(RelX(capture, -1), RelY(capture, -1));
}

void InputRouter::KeyDown(int key, int x, int y) {
  bool insert = IsKeyHeld(VK_INSERT), control = IsKeyHeld(VK_CONTROL), shift = IsKeyHeld(VK_SHIFT);
  OGraph* targetObject = capture ? capture : focus;
  ControlInput* target = ControlOf(targetObject);
  // The lower-case letters' character codes are taken as well.
  if ((shift && insert) || (control && (key == VK_V || key == 'v'))) {
    if (target) target->Paste();
    return;
  }
  if (control && (insert || key == VK_C || key == 'c')) {
    if (target) target->Copy();
    return;
  }
  if (control && (key == VK_X || key == 'x')) {
    if (target) target->Cut();
    return;
  }
  if (IsPointerKey(key)) {
    if (ControlInput* c = ControlOf(capture)) c->OnKeyDown(key, RelX(capture, x), RelY(capture, y));
    return;
  }
  if (ControlInput* c = ControlOf(focus)) {
    c->OnKeyDown(key, RelX(focus, x), RelY(focus, y));
    return;
  }
  if (key == VK_TAB) FocusNextControl();
}

void InputRouter::KeyUp(int key, int x, int y) {
  OGraph* target = IsPointerKey(key) ? capture : focus;
  if (ControlInput* c = ControlOf(target)) c->OnKeyUp(key, RelX(target, x), RelY(target, y));
}

void InputRouter::Char(char ch) {
  if (ControlInput* c = ControlOf(focus)) c->OnChar(ch);
}

bool InputRouter::DragAreaAt(int x, int y) const {
  const bool inside = x >= dragRect.left && x < dragRect.right && y >= dragRect.top && y < dragRect.bottom;
  // A disabled window (a dialog is open over it) must not move under its dialog;
  // a control or a click area takes the press instead.
  return inside && !window.Native().Disabled() && !ControlAt(x, y) && !window.ClickAreaAt(x, y);
}

void InputRouter::ArmDrag() {
  int x = 0, y = 0;
  Rect r;
  if (QueryPointer(window.Handle(), x, y) && GetWindowRect(window.Handle(), r)) drag.Press(x, y, r.left, r.top);
}

void InputRouter::FollowDrag(WPARAM buttons) {
  if (!drag.Pressed()) return;
  int x = 0, y = 0, windowX = 0, windowY = 0;
  if (!QueryPointer(window.Handle(), x, y)) return;
  if (drag.Move(x, y, (buttons & MK_LBUTTON) != 0, windowX, windowY)) window.Native().MoveTo(windowX, windowY);
}
