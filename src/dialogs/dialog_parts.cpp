/*
 * Clones a loaded picture, stills it and adds it to a window.
 */
#include "dialogs/dialog_parts.h"

#include "engine/window.h"
#include "graphics/clip.h"
#include "graphics/graph.h"
#include "graphics/resource_sets.h"

OClip* AddPicture(OWindow* w, size_t entry, double x, double y, double z) {
  if (entry >= MiscClipSet.size() || !MiscClipSet[entry]) return nullptr;
  auto* picture = static_cast<OClip*>(MiscClipSet[entry]->Clone());
  if (!picture) return nullptr;
  picture->SetVisible(true);
  picture->fps = 0;
  // Needs the clone's width: 200 wide in a 600-wide window gives x 200.
  if (x == PictureCentred) x = (w->Display().LogicalWidth() - picture->width) * 0.5;
  picture->SetPosition(x, y, z);
  w->Add(picture);
  return picture;
}
