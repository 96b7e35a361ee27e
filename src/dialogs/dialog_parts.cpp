#include "dialogs/dialog_parts.h"

#include "controls/button.h"
#include "dialogs/kill_window_button.h"
#include "graphics/clip.h"
#include "graphics/graph.h"
#include "graphics/resource_sets.h"
#include "platform/os.h"

OButton* AddBallButton(OWindow* w, size_t entry, int32_t tag, double x, double y) {
  if (entry >= ButtonSet.size() || !IsLive(ButtonSet[entry])) return nullptr;
  auto* button = static_cast<OButton*>(ButtonSet[entry]->Clone());
  if (!button) return nullptr;
  button->tag = tag;
  button->SetPosition(x, y, 0);
  button->SetVisible(true);
  w->Add(button);
  return button;
}

OClip* AddPicture(OWindow* w, size_t entry, double x, double y, double z) {
  if (entry >= MiscClipSet.size() || !IsLive(MiscClipSet[entry])) return nullptr;
  auto* picture = static_cast<OClip*>(MiscClipSet[entry]->Clone());
  if (!picture) return nullptr;
  picture->SetVisible(true);
  picture->fps = 0;
  if (x == PictureCentred) x = (w->logicalWidth - picture->width) * 0.5;
  picture->SetPosition(x, y, z);
  w->Add(picture);
  return picture;
}

void CloseDialog(OKillWindowButton* dialog) {
  if (IsLiveWindow(dialog->ownerWindow)) dialog->ownerWindow->paused = false;
  dialog->PostClose();
}

void PostWakeUp(OWindow* w) {
  if (IsLiveWindow(w)) platform::PostMessage(w->Handle(), platform::WM_KEYDOWN, 0, 0);
}
