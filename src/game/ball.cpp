/*
 * Plays a ball's animations by stepping its clip frames. The start methods set a state or flag,
 * and Tick advances it by the time since the last frame change before passing on to OClip::Tick.
 * AtRest repeats the conditions Tick acts on, so an animation added to one has to be added to the
 * other.
 */
#include "game/ball.h"

#include <algorithm>
#include <cmath>

#include "base/settings.h"
#include "game/board.h"
#include "graphics/kill_ball.h"
#include "sound/play_effect.h"

int32_t fallingCount = 0;

OGraph* OBall::Clone() {
  auto* copy = new OBall;
  CloneInto(copy);
  copy->colour = colour;
  copy->removalKind = removalKind;
  copy->ballState = ballState;
  copy->blink = blink;
  copy->shrinking = shrinking;
  copy->owner = owner;
  return copy;
}

OBall* OBall::CloneFor(OBall* prototype, OWindow* window) {
  if (!prototype) return nullptr;
  auto* ball = static_cast<OBall*>(prototype->Clone());
  ball->owner = window;
  return ball;
}

void OBall::StartAppear() {
  GoTo(0, true);  // stirs it
  fps = AnimFps;
  ballState = Appearing;
  SetVisible(true);
}

void OBall::StartBlink() {
  if (blink == 1) return;
  Stir();
  blink = 1;
  fps = 0;
}

void OBall::StartFall(int32_t distance) {
  if (ballState == Falling) return;
  Stir();
  fallDistance = distance;
  fallStartY = static_cast<int32_t>(winY);
  ballState = Falling;
  velY = 4.0;
}

bool OBall::AtRest(uint32_t now, uint32_t& wait) const {
  if (shrinking || ballState == Falling || ballState == Appearing) return false;
  if (blink != 0) {
    // On the last frame of a phase the next tick still has to change blink, so the ball is not at
    // rest yet.
    if (current == (blink == 1 ? BlinkClosedFrame : RestFrame)) return false;
    if (!StepAtRest(now - frameTime, BlinkFps, wait)) return false;
  }
  return OClip::AtRest(now, wait);
}

void OBall::Tick(uint32_t now) {
  clipTick = now;  // frame changes below are timed from this tick
  const uint32_t sinceFrame = now - frameTime;
  if (shrinking) {
    if (current == 0) {
      SetVisible(false);
      shrinking = false;
    } else if (sinceFrame * AnimFps >= 1000u) {
      // At 50 frames a second a step is due after 20 ms.
      GoTo(current - 1, true);
    }
  }
  if (ballState == Falling) {
    // Ends after the given distance or once the top edge passes 468 (500 - 32), whichever comes
    // first.
    if (std::fabs(winY - fallStartY) > fallDistance || winY > BoardBottom - CellSize) {
      if (Settings.effects)
        BurstEffect(owner, static_cast<int>(winX), static_cast<int>(winY), BlinkClosedFrame, colour, false, 0);
      // The ball may be gone after this, so nothing below may touch a member before the return.
      Release(this);
      PlayEffect(SoundEffect::Pop);
      return;
    }
    ++fallingCount;
  } else if (ballState == Appearing && current == RestFrame) {
    GoTo(RestFrame, true);
    fps = 0;
    ballState = Resting;
  }
  // True from 84 ms on: 84 * 12 / 1000 is 1, while 83 * 12 / 1000 is 0.
  const bool blinkDue = sinceFrame * BlinkFps / 1000 > 0;
  if (blink == 1) {
    if (current == BlinkClosedFrame)
      blink = 2;
    else if (blinkDue)
      GoTo(current - 1, true);
  } else if (blink == 2) {
    if (current == RestFrame)
      blink = 0;
    else if (blinkDue)
      GoTo(current + 1, true);
  }
  OClip::Tick(now);
}
