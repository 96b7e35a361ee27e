/*
 * Shared helpers for dialogs: cloned buttons, question captions, closing, and deferred work.
 * DeferredAction holds one function at a time: Post stores it before waking the window, so the
 * wake-up finds it there.
 */
#include "dialogs/dialog_kit.h"

#include <utility>

#include "controls/button.h"
#include "controls/control_sets.h"
#include "dialogs/skinned_window.h"
#include "graphics/graph.h"
#include "graphics/resource_sets.h"

OButton* AddDialogButton(OWindow* w, size_t entry, double x, double y, int32_t tag) {
  if (!w || entry >= ButtonSet.size() || !ButtonSet[entry]) return nullptr;
  auto* button = static_cast<OButton*>(ButtonSet[entry]->Clone());
  if (!button) return nullptr;
  button->tag = tag;
  button->SetPosition(x, y, 0);
  button->SetVisible(true);
  w->Add(button);
  return button;
}

void QuestionCaptions::Build(OWindow* w, const std::string& firstLine, const std::string& secondLine) {
  first.Build(w, CaptionCentred, QuestionFirstLine, firstLine, QuestionFallHeight, QuestionZ);
  second.Build(w, CaptionCentred, QuestionSecondLine, secondLine, QuestionFallHeight, QuestionZ);
}

void QuestionCaptions::Clear() {
  first.Clear();
  second.Clear();
}

void CloseToOwner(OSkinnedWindow* dialog) {
  // The owner may already be gone; the dialog still closes then.
  if (dialog->ownerWindow) dialog->ownerWindow->paused = false;
  dialog->PostClose();
}

void DeferredAction::Post(OWindow* w, std::function<void()> action) {
  // A second Post before the first has run replaces it.
  action_ = std::move(action);
  w->PostWakeUp();
}

bool DeferredAction::RunPending() {
  if (!action_) return false;
  // Cleared before it runs, so work that wakes the window again is not lost.
  std::function<void()> action = std::move(action_);
  // A moved-from std::function has no guaranteed state, so it is emptied explicitly for Pending to
  // read false.
  action_ = nullptr;
  action();
  return true;
}
