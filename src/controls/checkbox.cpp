/*
 * Passes the input that reaches the check box to the one child control shown, and moves on to the
 * next child when that child reports a click. Keys, characters and pointer moves go down through
 * StateControl; what the child then raises comes back up through Notify, which takes over its
 * flags and may call SetState. Both directions rest on `current`, an index into `frames`.
 */
#include "controls/checkbox.h"

#include "controls/button.h"
#include "engine/window.h"

OCheckbox::OCheckbox(OControl* firstState, OControl* secondState, bool focusable, const char* clipFile) {
  SetSize(0, 0, 0);
  current = 0;
  acceptsFocus = focusable;
  if (firstState && secondState) {
    AddState(firstState, true);
    AddState(secondState, false);
    return;
  }
  // Not a path the game takes; the file's first two frames make the look of
  // the first state, the next two that of the second.
  AddState(new OButton("", clipFile, 0, 1, 1, focusable), true);
  AddState(new OButton("", clipFile, 2, 3, 3, focusable), false);
}

void OCheckbox::AddState(OControl* state, bool shown) {
  // Comes before AddFrame because hiding a control that already has a window takes away that
  // window's capture and focus.
  state->SetVisible(shown);
  AddFrame(state);
}

OControl* OCheckbox::StateControl() const {
  if (!ValidFrame(current)) return nullptr;
  return dynamic_cast<OControl*>(frames[size_t(current)]);
}

int OCheckbox::GetState() const { return ValidFrame(current) ? current : 0; }

void OCheckbox::SetState(int index) {
  if (frames.empty()) return;
  OControl* old = StateControl();
  // Read before the old state is hidden: hiding drops the window's capture and focus, and the
  // handlers for that clear these bits.
  const int32_t had = old ? old->flags : flags;
  if (ValidFrame(current)) frames[size_t(current)]->SetVisible(false);
  // Any index out of range wraps to 0: with two states, a click on state 1 asks for 2 and shows 0
  // again.
  current = index >= 0 && index < static_cast<int>(frames.size()) ? index : 0;
  if (ValidFrame(current)) frames[size_t(current)]->SetVisible(true);
  if (!window) return;
  // The focus and capture handlers may release what is shown, or the check box.
  const GraphLink self(this);
  GraphLink shown(StateControl());
  if (!shown) shown = this;
  if (had & Focused) window->Input().SetFocusControl(shown);
  if ((had & Captured) && self && window) window->Input().SetCaptureObject(shown);
  // The new state lies where the old one was, under the pointer: it is hovered
  // at once, or a second click without a move in between would be lost.
  if ((had & Hover) && self && shown && window && window->Input().Capture() == shown) {
    auto* control = static_cast<OControl*>(shown.Get());
    control->flags |= Hover;
    control->UpdateState();
  }
}

bool OCheckbox::HitTest(int x, int y) {
  if (!visible || !ValidFrame(current)) return false;
  if (OControl* state = StateControl()) return state->HitTest(x, y);
  return OControl::HitTest(x, y);
}

void OCheckbox::SetText(const char* text) {
  // Hidden states get the text too, so a click does not bring back an old label.
  for (OGraph* f : frames)
    if (auto* state = dynamic_cast<OControl*>(f)) state->SetText(text);
}

const char* OCheckbox::GetText() {
  OControl* state = StateControl();
  const char* text = state ? state->GetText() : nullptr;
  // OControl::GetText returns null by default; callers here get an empty string instead.
  return text ? text : "";
}

void OCheckbox::OnCaptureChanged(OGraph* object) {
  const GraphLink self(this);
  if (object == this && window)
    if (OControl* state = StateControl()) window->Input().SetCaptureObject(state);
  if (self) OControl::OnCaptureChanged(object);
}

void OCheckbox::OnFocusChanged(OGraph* control) {
  if (control == this) {
    OControl* state = StateControl();
    if (state && window) {
      if (state->acceptsFocus) window->Input().SetFocusControl(state);
      // Returns even when the state refuses the focus, so the check box does not set its own
      // Focused bit.
      return;
    }
  }
  OControl::OnFocusChanged(control);
}

void OCheckbox::OnMouseMove(int x, int y) {
  if (OControl* state = StateControl())
    state->OnMouseMove(x, y);
  else
    OControl::OnMouseMove(x, y);
}

void OCheckbox::OnKeyDown(int key, int x, int y) {
  if (OControl* state = StateControl())
    state->OnKeyDown(key, x, y);
  else
    OControl::OnKeyDown(key, x, y);
}

void OCheckbox::OnKeyUp(int key, int x, int y) {
  if (OControl* state = StateControl())
    state->OnKeyUp(key, x, y);
  else
    OControl::OnKeyUp(key, x, y);
}

void OCheckbox::OnChar(char ch) {
  if (OControl* state = StateControl())
    state->OnChar(ch);
  else
    OControl::OnChar(ch);
}

void OCheckbox::Notify(OControl* source, int code) {
  const GraphLink self(this), from(source);
  // Listeners hear the check box as the source, and before SetState runs: reading GetState during
  // a click still gives the old index.
  OControl::Notify(this, code);
  if (!self) return;
  // With both fields equal, a later UpdateState of the check box finds no change and does not
  // raise the same codes twice.
  if (from) flags = prevFlags = source->flags;
  if (code == NotifyClicked) SetState(GetState() + 1);
}

void OCheckbox::Invalidate(OGraph*, bool* done, uint8_t hiding, RectD& rect) {
  if (!visible) return;
  ClipToVisible(rect);
  OGraph::Invalidate(this, done, hiding, rect);
}
