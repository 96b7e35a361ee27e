#include "dialogs/exit_window.h"

#include <utility>

#include "base/games_page.h"
#include "controls/button.h"
#include "controls/control.h"
#include "dialogs/open_dialog.h"
#include "graphics/bitmap.h"

const char* const FarewellText = "THANKS FOR PLAYING";

namespace {

constexpr double OkX = 30, CancelX = 214, WebX = 124, ButtonsY = 196;

// The farewell stands over the playing field, in front of the veil.
constexpr int32_t FarewellX = 200, FarewellY = 300;
constexpr double FarewellZ = -20;

}  // namespace

OWndExit::OWndExit(OKillWindowButton* owner, std::string firstLine, std::string secondLine)
    : OKillWindowButton(owner), firstText(std::move(firstLine)), secondText(std::move(secondLine)) {}

bool OWndExit::Open() {
  EngineLockGuard lock(EngineLock());
  SetDragRect(0, 0, static_cast<int>(logicalWidth), DialogDragHeight);
  captions.Build(this, firstText, secondText);
  okButton = AddDialogButton(this, OkButton, OkX, ButtonsY, OkTag);
  cancelButton = AddDialogButton(this, CancelButton, CancelX, ButtonsY, CancelTag);
  webButton = AddDialogButton(this, GamesPageButton, WebX, ButtonsY, GamesPageTag);
  fps = 50;
  return OKillWindowButton::Open();
}

bool OWndExit::DestroyScene() {
  EngineLockGuard lock(EngineLock());
  captions.Clear();
  return OKillWindowButton::DestroyScene();
}

void OWndExit::OnKeyDown(int key, int x, int y) {
  pendingAction.RunPending();
  OKillWindowButton::OnKeyDown(key, x, y);
}

void ConfirmQuit(OKillWindowButton* game) {
  EngineLockGuard lock(EngineLock());
  if (!IsLiveWindow(game)) return;
  game->closeConfirmed = true;
  if (!game->busy) return;
  game->farewellCaption.Clear();
  game->farewellCaption.Build(game, FarewellX, FarewellY, FarewellText, FarewellZ);
  if (IsLive(game->dimmer)) game->dimmer->SetVisible(true);
  game->ending = true;
}

void OWndExit::OnCommand(OControl* control, int code) {
  if (code != OControl::NotifyClicked) return;
  if (control == okButton) {
    ConfirmQuit(ownerWindow);
    CloseToOwner(this);
  } else if (control == cancelButton) {
    CloseToOwner(this);
  } else if (control == webButton) {
    pendingAction.Post(this, [] { OpenGamesPage(); });
  }
}

OControl* OWndExit::DismissControl() { return cancelButton; }

OWndExit* OpenExitDialog(OKillWindowButton* owner, const std::string& firstLine, const std::string& secondLine) {
  return OpenDialog<OWndExit>(owner, ExitWidth, ExitHeight, firstLine, secondLine);
}
