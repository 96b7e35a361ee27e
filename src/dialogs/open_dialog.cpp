#include "dialogs/open_dialog.h"

#include <algorithm>

#include "platform/os.h"

namespace {

// A dialog over a field drawn larger is drawn as large, over the field's centre.
void ScaleToOwner(OSkinnedWindow* dialog, int width, int height) {
  const OWindow* owner = dialog->Owner();
  const double scale = owner ? std::min(owner->Display().ScaleX(), owner->Display().ScaleY()) : 1.0;
  int corner = DialogCorner;
  if (scale > 1.0) {
    const int w = static_cast<int>(width * scale), h = static_cast<int>(height * scale);
    dialog->Native().ResizeClient(w, h);
    platform::Rect r;
    if (platform::GetWindowRect(owner->Handle(), r))
      dialog->Native().MoveTo(r.left + (r.right - r.left - w) / 2, r.top + (r.bottom - r.top - h) / 2);
    width = w, height = h;
    corner = static_cast<int>(DialogCorner * scale);
  }
  // Where the desktop has no shaped windows the dialog keeps square corners.
  platform::SetRoundedRegion(dialog->Handle(), width, height, corner, corner);
}

}  // namespace

bool FinishOpeningDialog(OSkinnedWindow* dialog, int width, int height) {
  EngineLockGuard lock(EngineLock());
  dialog->SetAutoDelete(true);
  if (!dialog->CreationFailed()) ScaleToOwner(dialog, width, height);
  if (dialog->CreationFailed() || !dialog->Open()) {
    dialog->Close();
    return false;
  }
  return true;
}
