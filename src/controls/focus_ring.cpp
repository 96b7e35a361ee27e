/*
 * Draws a frame round the focused control from four thin bitmap bars and works out which control
 * is focused next. Show makes the bars when the control's window is not the one they were made
 * for, then sizes, places and reveals them. Hide keeps them for reuse, while Forget drops the
 * links.
 */
#include "controls/focus_ring.h"

#include "controls/control.h"
#include "engine/window.h"
#include "graphics/bitmap.h"

namespace {

constexpr int RingGap = 2;        // between the control and the ring
constexpr int RingThickness = 2;
constexpr uint32_t RingColour = 0xFF8C1A;  // a warm orange on the dialogs' blue
constexpr uint32_t RingKey = 0x000000;
constexpr double RingZ = -30;  // in front of the dialog's controls, behind the veil

}  // namespace

int NextFocusIndex(int count, int current, bool backward) {
  if (count <= 0) return -1;
  if (current < 0 || current >= count) return backward ? count - 1 : 0;
  // Adding count - 1 steps back without going negative: with 4 items, 0 goes back to (0 + 3) % 4 =
  // 3.
  return backward ? (current + count - 1) % count : (current + 1) % count;
}

void AFocusRing::Show(OControl* control) {
  OWindow* window = control ? control->window : nullptr;
  if (!window) {
    Hide();
    return;
  }
  if (barsWindow != window) {
    for (Link<OBitmap>& bar : bars) {
      auto* bitmap = new OBitmap;
      bitmap->key = RingKey;
      bitmap->tolerance = 0;
      bar = bitmap;
      window->Add(bitmap);
    }
    barsWindow = window;
  }
  // A control at (100, 50) sized 80 x 20 gets an outer frame at (96, 46) of 88 x 28, so the bottom
  // bar stands at y 72, 2 below the control's edge.
  const double left = control->winX - RingGap - RingThickness, top = control->winY - RingGap - RingThickness;
  const double outerW = control->width + 2 * (RingGap + RingThickness);
  const double outerH = control->height + 2 * (RingGap + RingThickness);
  const struct {
    double x, y, w, h;
  } places[4] = {
      {left, top, outerW, RingThickness},
      {left, top + outerH - RingThickness, outerW, RingThickness},
      {left, top, RingThickness, outerH},
      {left + outerW - RingThickness, top, RingThickness, outerH},
  };
  for (size_t i = 0; i < bars.size(); ++i) {
    OBitmap* bar = bars[i];
    if (!bar) continue;
    // The pixels are made anew only when the bar's size changes.
    if (bar->width != places[i].w || bar->height != places[i].h) {
      bar->SetVisible(false);
      bar->Create(places[i].w, places[i].h, 24, RingColour);
      bar->key = RingKey;
    }
    bar->SetPosition(places[i].x, places[i].y, RingZ);
    bar->SetVisible(true);
  }
  shown = true;
}

void AFocusRing::Hide() {
  for (OBitmap* bar : bars)
    if (bar) bar->SetVisible(false);
  shown = false;
}

void AFocusRing::Forget() {
  bars = {};
  barsWindow = nullptr;
  shown = false;
}
