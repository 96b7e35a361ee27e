#include "dialogs/scores_clear_dialog.h"

#include <utility>

#include "controls/button.h"
#include "dialogs/dialog_kit.h"
#include "dialogs/dialog_parts.h"
#include "dialogs/score_filing.h"
#include "dialogs/scores_dialog.h"

namespace {

constexpr const char* FirstLine = "DELETE ALL";
constexpr const char* SecondLine = " RECORDS ?";
constexpr double OkX = 65, CancelX = 205, ButtonsY = 200;

}  // namespace

OWndScoresClear::OWndScoresClear(OKillWindowButton* owner, std::string group)
    : OKillWindowButton(owner), groupText(std::move(group)), scores(dynamic_cast<OWndScores*>(owner)) {}

bool OWndScoresClear::Open() {
  EngineLockGuard lock(EngineLock());
  SetDragRect(0, 0, static_cast<int>(logicalWidth), DialogDragHeight);
  captions.Build(this, FirstLine, SecondLine);
  okButton = AddDialogButton(this, OkButton, OkX, ButtonsY, OkTag);
  cancelButton = AddDialogButton(this, CancelButton, CancelX, ButtonsY, CancelTag);
  fps = DialogFps;
  return OKillWindowButton::Open();
}

bool OWndScoresClear::DestroyScene() {
  EngineLockGuard lock(EngineLock());
  captions.Clear();
  okButton = cancelButton = nullptr;
  return OKillWindowButton::DestroyScene();
}

void OWndScoresClear::OnCommand(OControl* control, int code) {
  if (code != OControl::NotifyClicked || (control != okButton && control != cancelButton)) return;
  if (control == okButton) {
    ClearScoreGroup(groupText);
    if (IsLiveWindow(scores)) scores->ShowCleared();
  }
  CloseToOwner(this);
}

OControl* OWndScoresClear::DismissControl() { return cancelButton; }
