#include "dialogs/restart_window.h"

#include "controls/button.h"
#include "controls/control.h"
#include "dialogs/open_dialog.h"

namespace {

constexpr double OkX = 65, CancelX = 205, ButtonsY = 200;

}  // namespace

bool OWndRest::Open() {
  EngineLockGuard lock(EngineLock());
  SetDragRect(0, 0, static_cast<int>(logicalWidth), DialogDragHeight);
  captions.Build(this, "START NEW", "GAME ?");
  okButton = AddDialogButton(this, OkButton, OkX, ButtonsY, OkTag);
  cancelButton = AddDialogButton(this, CancelButton, CancelX, ButtonsY, CancelTag);
  fps = 50;
  return OKillWindowButton::Open();
}

bool OWndRest::DestroyScene() {
  EngineLockGuard lock(EngineLock());
  captions.Clear();
  return OKillWindowButton::DestroyScene();
}

void OWndRest::OnCommand(OControl* control, int code) {
  if (code != OControl::NotifyClicked) return;
  if (control != okButton && control != cancelButton) return;
  if (OKillWindowButton* game = ownerWindow; IsLiveWindow(game)) {
    if (control == okButton) {
      game->NewGame();  // also forgets the pending skill
    } else if (game->pendingSkill != 0) {
      // The skill chosen in the options is undone.
      game->skill = game->pendingSkill - 1;
      game->pendingSkill = 0;
    }
  }
  CloseToOwner(this);
}

OControl* OWndRest::DismissControl() { return cancelButton; }

OWndRest* OpenRestartDialog(OKillWindowButton* owner) {
  return OpenDialog<OWndRest>(owner, RestartWidth, RestartHeight);
}
