#include "dialogs/open_dialog.h"

#include "platform/os.h"

bool FinishOpeningDialog(OSkinnedWindow* dialog, int width, int height) {
  EngineLockGuard lock(EngineLock());
  dialog->SetAutoDelete(true);
  // Where the desktop has no shaped windows the dialog keeps square corners.
  if (!dialog->CreationFailed()) platform::SetRoundedRegion(dialog->Handle(), width, height, DialogCorner, DialogCorner);
  if (dialog->CreationFailed() || !dialog->Open()) {
    dialog->Close();
    return false;
  }
  return true;
}
