#pragma once
// Beside the dialog kit: still pictures cloned from the picture set and the
// dialogs' rate.
#include <cstddef>
#include <cstdint>

class OClip;
class OWindow;

// Dialogs animate their letters and buttons at this rate.
constexpr int32_t DialogFps = 50;

// A visible, still clone of MiscClipSet[entry] at (x, y, z), added to w. An x
// of PictureCentred centres it in the window. Null when the prototype is missing.
constexpr double PictureCentred = -1;
OClip* AddPicture(OWindow* w, size_t entry, double x, double y, double z);
