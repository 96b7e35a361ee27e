/*
 * Drives a burst from throw to end. BurstEffect clones fragments from KillBallSet, gives each a
 * start frame and a drift and adds them to the window; each fragment's ticks then step its frame
 * down until it splits through BurstEffect or simply ends, and releases itself. effectCount ties
 * the two together: ticks raise it, and a high count stops new bursts.
 */
#include "graphics/kill_ball.h"

#include "base/random.h"
#include "engine/window.h"
#include "graphics/resource_sets.h"

int32_t effectCount = 0;

OKillBall::OKillBall(OWindow* ownerWindow, int32_t ballColour, int32_t splitFrame, bool isTerminal)
    : owner(ownerWindow), colour(ballColour), stopFrame(isTerminal ? 0 : splitFrame), terminal(isTerminal) {}

OGraph* OKillBall::Clone() {
  auto* copy = new OKillBall(owner, colour, stopFrame, terminal);
  CloneInto(copy);
  // A clone of a ball that has not ticked gets 0 and so starts its life at its own first tick.
  copy->bornAt = bornAt;
  return copy;
}

void OKillBall::Tick(uint32_t now) {
  ++effectCount;
  if (bornAt == 0) bornAt = now;
  if (frames.empty() || stopped || !window) return;
  clipTick = now;
  if (static_cast<uint32_t>(now - frameTime) * static_cast<uint32_t>(fps) / 1000 > 0) {
    // Age is tested only when a frame step is due, and a fragment that dies of age does not split.
    if (now - bornAt > FragmentLifeMs) {
      Release(this);
      // Release may have destroyed this object, so no member may be touched after it.
      return;
    }
    if (current == 0 || current == stopFrame) {
      if (!terminal) BurstEffect(owner, static_cast<int>(winX), static_cast<int>(winY), stopFrame, colour, true, 0);
      Release(this);
      return;
    }
    GoTo(current - 1, true);
  }
  // Fragments step their frames themselves; the clip part only moves them.
  OGraph::Tick(now);
}

void BurstEffect(OWindow* w, int x, int y, int frame, int colour, bool terminal, int count) {
  static const int X[8] = {8, -8, 8, -8, 4, -4, 4, -4};
  static const int Y[8] = {-8, -8, 8, 8, -4, -4, 4, 4};
  if (effectCount >= MaxLiveFragments || !w) return;
  if (count == 0) count = 3 + Random15() % 3;
  // The offset tables hold eight entries.
  if (count > 8) count = 8;
  int c = frame;
  for (int j = 0; j < count; ++j) {
    const int dx = Random15() % 3 - 1, dy = Random15() % 3 - 1, dz = Random15() % 3 - 1;
    const int g = Random15() % 3;
    const double sx = Random15() * 3.0 / 32767, sy = Random15() * 3.0 / 32767;
    // The start frame falls from fragment to fragment: from 10, steps of 1, 0 and 2 give 9, 9 and
    // 7. One starting at 9 splits at frame 4.
    c -= g;
    if (c < 1 || colour < 0 || colour > 5 || !KillBallSet[size_t(colour)]) continue;
    auto* fragment = static_cast<OKillBall*>(KillBallSet[size_t(colour)]->Clone());
    fragment->owner = w;
    fragment->colour = colour;
    fragment->terminal = terminal;
    fragment->stopFrame = terminal ? 0 : c / 2;
    fragment->SetPosition(x + X[j] + 2 * dx, y + Y[j] + 2 * dy, 0);
    fragment->SetVelocity(dx * sx, dy * sy, dz);
    fragment->GoTo(c, true);
    fragment->fps = FragmentFps;
    fragment->SetVisible(true);
    w->Add(fragment);
  }
}
