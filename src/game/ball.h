#pragma once
// OBall: a coloured ball of the board, the launcher, the preview or the misses
// display, with its appear, shrink, blink and fall animations.
#include <cstdint>

#include "graphics/clip.h"

class OWindow;

// `ballState` values.
enum BallState : uint8_t { Resting = 0, Appearing = 2, Flying = 3, Shifting = 5, Falling = 6 };

constexpr int RestFrame = 9;  // the full-size ball
constexpr int AnimFps = 50;   // appear and shrink speed, frames per second
constexpr int BlinkFps = 12;
constexpr int BlinkClosedFrame = 6;
constexpr int GreyBall = 6;  // the reserve ball's colour

// Balls counted as falling during the last frame's object ticks (one for the process).
extern int32_t fallingCount;

class OBall : public OClip {
 public:
  OGraph* Clone() override;
  void Tick(uint32_t now) override;
  // Resting or waiting for its next blink step; the stamps are a clip's.
  bool AtRest(uint32_t now, uint32_t& wait) const override;

  // A clone of the prototype that bursts into owner's scene.
  static OBall* CloneFor(OBall* prototype, OWindow* owner);
  // A resting board ball is passed over by the window's ticks until one of
  // the starts below (or a velocity or a frame) stirs it.
  bool MayDoze() const override { return !stopped; }
  void StartAppear();
  void StartShrink() {
    Stir();
    shrinking = true;
  }
  void StartBlink();
  void StartFall(int32_t distance);

  int32_t colour = 0;
  int32_t removalKind = 0;
  uint8_t ballState = Resting;
  uint8_t blink = 0;  // 0 none, 1 closing (9 down to 6), 2 opening
  bool shrinking = false;
  int32_t fallStartY = 0;
  int32_t fallDistance = 0;
  OWindow* owner = nullptr;
};
