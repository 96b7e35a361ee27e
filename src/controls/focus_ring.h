#pragma once
// The keyboard's focus made visible: a thin frame just outside a control, of
// four bars that belong to the control's window. It follows the control it is
// shown around; Hide takes it away. Owned by whoever moves the focus.
#include <array>

#include "base/link.h"

class OBitmap;
class OControl;
class OWindow;

// Where the focus goes from `current` (-1: nowhere yet) among `count` items in
// order: forward from nowhere is the first, backward the last, and either end
// wraps round. -1 when there is nothing to focus.
int NextFocusIndex(int count, int current, bool backward);

class AFocusRing {
 public:
  // Frames control in its window (bars made on first use); a control not in a window hides it.
  void Show(OControl* control);
  void Hide();
  bool Shown() const { return shown; }
  // The bars are the window's objects: they go with its scene.
  void Forget();

 private:
  std::array<Link<OBitmap>, 4> bars{};
  Link<OWindow> barsWindow;
  bool shown = false;
};
