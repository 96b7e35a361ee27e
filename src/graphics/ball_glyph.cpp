#include "graphics/ball_glyph.h"

#include <algorithm>
#include <cmath>

#include "graphics/effect_sound.h"

OGraph* ABallStr::Clone() {
  auto* copy = new ABallStr;
  CloneInto(copy);
  copy->targetY = targetY;
  copy->bounceSpeed = bounceSpeed;
  copy->delay = delay;
  copy->t0 = t0;
  return copy;
}

void ABallStr::Tick(uint32_t now) {
  switch (dropState) {
    case GlyphStarting:
      t0 = now;
      dropState = GlyphDropping;
      break;
    case GlyphWaiting:
      if (t0 == 0)
        t0 = now;
      else if (static_cast<uint32_t>(now - t0) > delay)
        dropState = GlyphStarting;
      break;
    case GlyphDropping:
      Drop(now);
      break;
    default:
      break;
  }
  const GraphLink self(this);
  OClip::Tick(now);
  // A fast fall would carry the glyph well past its line for the frame before
  // it bounces: it stops on the line instead, and bounces from there next tick.
  if (self && dropState == GlyphDropping && velY > 0 && relY > targetY) SetPosition(relX, targetY, relZ);
}

void ABallStr::Drop(uint32_t now) {
  // Speeds are per tick while time runs in seconds: a glyph falls at its window's pace.
  const double t = std::min(static_cast<uint32_t>(now - t0) / 1000.0, GlyphMaxFallSeconds);
  const double speed = GlyphGravity * t + bounceSpeed;
  SetVelocity(0, speed, 0);
  if (relY < targetY) return;
  if (firstLanding) {
    firstLanding = false;
    PlayEffectSound(SoundEffect::Knock);
  }
  bounceSpeed = -speed / 3;
  if (std::fabs(bounceSpeed) < GlyphSettleSpeed) {
    SetPosition(relX, targetY, relZ);
    SetVelocity(0, 0, 0);
    dropState = GlyphResting;
    fps = 0;
    return;
  }
  SetVelocity(0, bounceSpeed, 0);
  // One pixel above the line, so that the rising glyph does not land again at once.
  SetPosition(relX, targetY - 1, relZ);
  t0 = now;
}
