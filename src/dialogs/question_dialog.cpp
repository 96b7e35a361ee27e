/*
 * The constructor only stores the two lines and the button places; Open turns them into captions
 * and buttons, lets the subclass add its own, and then opens the window. A click on OK or Cancel
 * becomes one call of Answer, followed by closing.
 */
#include "dialogs/question_dialog.h"

#include <utility>

#include "controls/button.h"
#include "controls/control.h"
#include "dialogs/dialog_parts.h"

OQuestionDialog::OQuestionDialog(OSkinnedWindow* owner, const WindowSpec& spec, std::string firstLine, std::string secondLine,
                                 QuestionButtons places)
    : OSkinnedWindow(owner, spec), firstText(std::move(firstLine)), secondText(std::move(secondLine)), places_(places) {}

bool OQuestionDialog::Open() {
  EngineLockGuard lock(EngineLock());
  Input().SetDragRect(0, 0, static_cast<int>(Display().LogicalWidth()), DialogDragHeight);
  captions.Build(this, firstText, secondText);
  okButton = AddDialogButton(this, OkButton, places_.okX, places_.y, OkTag);
  cancelButton = AddDialogButton(this, CancelButton, places_.cancelX, places_.y, CancelTag);
  AddButtons();
  SetFrameRate(DialogFps);
  return OSkinnedWindow::Open();
}

bool OQuestionDialog::DestroyScene() {
  EngineLockGuard lock(EngineLock());
  captions.Clear();
  okButton = cancelButton = nullptr;
  return OSkinnedWindow::DestroyScene();
}

OControl* OQuestionDialog::DismissControl() { return cancelButton; }

OControl* OQuestionDialog::ConfirmControl() { return okButton; }

void OQuestionDialog::OnCommand(OControl* control, int code) {
  // Clicks from a subclass's own buttons end here without closing the dialog, so the subclass has
  // to handle them itself.
  if (code != OControl::NotifyClicked || !control || (control != okButton && control != cancelButton)) return;
  // The answer goes out first, while the dialog is still there for Answer to use.
  Answer(control == okButton);
  CloseToOwner(this);
}
