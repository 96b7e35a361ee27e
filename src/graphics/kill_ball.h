#pragma once
// Burst fragments: the small balls a popping ball throws out, which shrink,
// split once into smaller ones and vanish. Board balls and the dialogs' ball
// buttons burst alike, so the effect sits below both.
#include <cstdint>

#include "graphics/clip.h"

class OWindow;

constexpr int MaxLiveFragments = 15;
constexpr uint32_t FragmentLifeMs = 1000;
constexpr int FragmentFps = 20;

// Fragments that ticked during the last frame (one for the process).
extern int32_t effectCount;

class OKillBall : public OClip {
 public:
  OKillBall(OWindow* owner, int32_t colour, int32_t splitFrame, bool terminal);
  OGraph* Clone() override;
  void Tick(uint32_t now) override;
  // A fragment counts itself on every tick: never at rest.
  bool AtRest(uint32_t, uint32_t&) const override { return false; }
  // The stamps its tick leaves, for a window that ticked it at rest.
  void StampRest(uint32_t now) override {
    if (frames.empty() || stopped || !window) return;
    clipTick = now;
    lastTick = now;
  }

  Link<OWindow> owner;
  int32_t colour;
  uint32_t bornAt = 0;
  int32_t stopFrame;  // frame at which it splits (or, terminal, dies)
  bool terminal;      // a second-generation fragment: does not split again
};

// Throws 3 to 5 fragments (or count, up to 8) of the colour from (x, y) into w,
// starting at frame `frame` and shrinking; nothing while 15 fragments live.
void BurstEffect(OWindow* w, int x, int y, int frame, int colour, bool terminal, int count);
