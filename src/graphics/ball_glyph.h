#pragma once
// ABallStr: one ball-shaped character of the game's lettering. A clip whose
// frames are the characters of an alphabet; told to, it drops from above to a
// resting line and bounces there until it settles. Caption letters and the
// score digits are clones of the AlphabetSet prototypes.
#include <cstdint>

#include "graphics/clip.h"

// Pixels per tick gained per second of falling.
constexpr double GlyphGravity = 9.81;
// A fall accelerates for two seconds at most.
constexpr double GlyphMaxFallSeconds = 2.0;
// A bounce that would start slower than this (pixels per tick) ends the motion.
constexpr double GlyphSettleSpeed = 1.0;

// `dropState` values.
constexpr uint8_t GlyphResting = 0;
constexpr uint8_t GlyphWaiting = 1;   // for `delay` ms, then starts
constexpr uint8_t GlyphDropping = 2;  // falling or bouncing
constexpr uint8_t GlyphStarting = 3;  // starts dropping on the next tick

class ABallStr : public OClip {
 public:
  ABallStr() = default;
  ~ABallStr() override = default;

  // A resting copy sharing the frames, which plays its first landing again.
  OGraph* Clone() override;
  // One step of the motion by state, then the clip's own tick (which moves it);
  // a falling glyph never passes below its line.
  void Tick(uint32_t now) override;
  // A glyph standing on its line ticks as a plain clip.
  bool AtRest(uint32_t now, uint32_t& wait) const override {
    return dropState == GlyphResting && OClip::AtRest(now, wait);
  }

  bool firstLanding = true;  // the first landing plays the landing sound
  uint8_t dropState = GlyphResting;
  int32_t targetY = 0;       // the resting line, window logical pixels
  double bounceSpeed = 0;    // vertical velocity at the start of the current bounce, downwards positive
  uint32_t delay = 0;        // ms to wait before dropping
  uint32_t t0 = 0;           // start of the wait or of the current bounce; 0 = not yet

 private:
  void Drop(uint32_t now);
};
