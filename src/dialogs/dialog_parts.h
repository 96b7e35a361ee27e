#pragma once
// The pieces every dialog is built from: ball buttons cloned from the button
// set, still pictures cloned from the picture set, and the way a dialog goes.
#include <cstddef>
#include <cstdint>

class OButton;
class OClip;
class OKillWindowButton;
class OWindow;

// Each dialog may be dragged by its top strip.
constexpr int DialogDragHeight = 80;
// Dialogs animate their letters and buttons at this rate.
constexpr int32_t DialogFps = 50;

// A visible clone of ButtonSet[entry] at (x, y, 0) with the tag that makes it a
// ball button, added to w; null when the prototype is missing.
OButton* AddBallButton(OWindow* w, size_t entry, int32_t tag, double x, double y);

// A visible, still clone of MiscClipSet[entry] at (x, y, z), added to w. An x
// of PictureCentred centres it in the window. Null when the prototype is missing.
constexpr double PictureCentred = -1;
OClip* AddPicture(OWindow* w, size_t entry, double x, double y, double z);

// The owner plays on and the dialog goes at its next message.
void CloseDialog(OKillWindowButton* dialog);

// Wakes the window up on the main thread: a key-down with code 0.
void PostWakeUp(OWindow* w);
