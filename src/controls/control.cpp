#include "controls/control.h"

#include "controls/control_sound.h"
#include "engine/window.h"

OControl::OControl() {
  // Controls lie in front of the objects of depth 0.
  relZ = -1;
  winZ = -1;
}

void OControl::Clear() {
  OClip::Clear();
  hoverSound.clear();
  clickSound.clear();
}

void OControl::SetVisible(bool v) {
  bool hiding = visible && !v;
  OGroup::SetVisible(v);
  if (hiding && window) {
    OWindow* w = window;
    w->Input().SetCaptureObject(nullptr);
    w->Input().SetFocusControl(nullptr);
  }
}

bool OControl::HitTest(int x, int y) { return visible && x >= 0 && x < width && y >= 0 && y < height; }

void OControl::UpdateState() {
  // A control being released tells nobody: its window is taking it away.
  if (!window || flags == prevFlags || (status & Releasing)) {
    prevFlags = flags;
    return;
  }
  // Handlers may change the state again (or release the control): the change
  // is taken as it stands now, once.
  const int32_t was = prevFlags, now = flags;
  prevFlags = flags;
  window->Render(false);
  const int32_t changed = was ^ now;
  // A handler may release the control.
  const GraphLink self(this);
  auto raise = [&](int code) {
    if (!self) return false;
    Notify(this, code);
    return self != nullptr;
  };
  // A changed bit raises its code when set, the other one when cleared; Pressed
  // and KeyDown, when cleared, then raise a click if the pointer (or the focus) is on it.
  auto edge = [&](int32_t bit, int setCode, int clearCode, int32_t clickWhile) {
    if (!(changed & bit)) return true;
    if (!raise(now & bit ? setCode : clearCode)) return false;
    if (!(now & bit) && (now & clickWhile)) return raise(NotifyClicked);
    return true;
  };
  if (!edge(Hover, NotifyEntered, NotifyLeft, 0)) return;
  if (!edge(Pressed, NotifyPressed, NotifyReleased, Hover)) return;
  if (!edge(KeyDown, NotifyKeyDown, NotifyKeyUp, Focused)) return;
  if (!edge(Focused, NotifyFocused, NotifyUnfocused, 0)) return;
  edge(Captured, NotifyCaptured, NotifyCaptureLost, 0);
}

void OControl::OnCaptureChanged(OGraph* object) {
  if (object == this)
    flags |= Captured;
  else
    flags &= ~(Hover | Pressed | KeyDown | Captured);
  UpdateState();
}

void OControl::OnMouseMove(int x, int y) {
  const GraphLink self(this);  // a capture change may release the control
  if (HitTest(x, y)) {
    if (window && !(flags & (Hover | Pressed))) window->Input().SetCaptureObject(this);
    if (window && !(flags & Focused) && acceptsFocus) window->Input().SetFocusControl(this);
    flags |= Hover;
  } else {
    flags &= ~Hover;
    if (window && !(flags & Pressed)) window->Input().SetCaptureObject(nullptr);
  }
  if (self) UpdateState();
}

void OControl::OnFocusChanged(OGraph* control) {
  if (control == this)
    flags |= Focused;
  else
    flags &= ~(Focused | KeyDown);
  UpdateState();
}

void OControl::OnKeyDown(int key, int, int) {
  const GraphLink self(this);  // a focus or capture change may release the control
  switch (key) {
    case platform::VK_LBUTTON:
      flags |= Pressed;
      if (window && acceptsFocus) window->Input().SetFocusControl(this);
      if (window) window->Input().SetCaptureObject(this);
      break;
    case platform::VK_TAB:
      if (window) window->Input().FocusNextControl();
      break;
    case platform::VK_RETURN:
      flags |= KeyDown;
      break;
    default:
      break;
  }
  if (self) UpdateState();
}

void OControl::OnKeyUp(int key, int, int) {
  if (key == platform::VK_LBUTTON) flags &= ~Pressed;
  if (key == platform::VK_RETURN) flags &= ~KeyDown;
  UpdateState();
}

void OControl::Notify(OControl* source, int code) {
  if (code == NotifyEntered && !hoverSound.empty()) PlayControlSound(hoverSound.c_str());
  if (code == NotifyClicked && !clickSound.empty()) PlayControlSound(clickSound.c_str());
  if (OGraph* p = GetParent()) {
    // A parent that is not a control hears nothing.
    if (auto* control = dynamic_cast<OControl*>(p)) control->Notify(source, code);
    return;
  }
  if (window) window->OnControlNotify(source, code);
}

bool OControl::CopyControlFrom(OControl* copy) {
  CloneInto(copy);
  if (!copy->source) return false;
  copy->hoverSound = hoverSound;
  copy->clickSound = clickSound;
  copy->acceptsFocus = acceptsFocus;
  return true;
}
