#pragma once
// Opening a dialog over the game window, the same way for every dialog: its
// client size on the lavender background, borderless and fixed, the game window
// as its owner (which it disables until it goes), rounded 30 x 30 corners, and
// deleted with its OS window.
#include <cstdint>
#include <utility>

#include "dialogs/skinned_window.h"

constexpr uint32_t DialogBackground = 0x00FFCCCC;  // red 204, green 204, blue 255
constexpr int DialogCorner = 30;

// Gives a newly built dialog its outline and opens it, or closes it when it
// could not be built or opened. False when it was closed.
bool FinishOpeningDialog(OSkinnedWindow* dialog, int width, int height);

// Builds and opens a Dialog(owner, args...) of client size width x height, its
// OS window created with the title that names it (Latin-1) and marked a dialog
// of its owner's. Null when it failed (it is gone then) or was refused: one
// dialog over a window at a time. Otherwise the dialog lives until it closes
// itself, so a caller that keeps it keeps a link.
template <class Dialog, class... Args>
Dialog* OpenDialog(OSkinnedWindow* owner, const char* title, int width, int height, Args&&... args) {
  EngineLockGuard lock(EngineLock());
  if (OwnedWindow(owner)) return nullptr;
  auto* dialog = new Dialog(owner, ScreenWindowSpec(width, height, DialogBackground, title), std::forward<Args>(args)...);
  return FinishOpeningDialog(dialog, width, height) ? dialog : nullptr;
}
