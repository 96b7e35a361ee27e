// ABallStr: the drop, the bounces and the settling of a ball glyph, its landing
// sound and its clones.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "glyph_fixture.h"

namespace {

// Drives single ball glyphs through a simulated clock and compares their position, speed, state
// and sounds with expected values. Dropping places a glyph and writes its line, speed and state
// directly; Tick then advances the clock, and the glyph goes from waiting through starting and
// dropping to resting. A landing restarts the fall time and the speed, so tests that compute a
// speed must note the start time before the tick that changes it.
class BallGlyphTest : public GlyphTest {
 protected:
  // A glyph at x 100 told to drop from y to the line at 400, starting at speed.
  ABallStr* Dropping(double y, double speed, uint8_t state = GlyphStarting) {
    ABallStr* g = Glyph(100, y);
    g->targetY = 400;
    g->bounceSpeed = speed;
    g->dropState = state;
    return g;
  }
};

// What one tick did to a dropping glyph.
struct Step {
  double yBefore, yAfter;
  double bounceBefore, bounceAfter;
  uint32_t t0Before;
  uint8_t stateAfter;
};

TEST_F(BallGlyphTest, AGlyphDroppedFrom400PixelsBouncesWithAThirdOfItsSpeedAndSettlesExactlyOnItsLine) {
  ABallStr* g = Dropping(0, 10.0);
  // Takes the values before the tick as well, because a landing overwrites both t0 and
  // bounceSpeed, and the landing speed can only be worked out from the old ones.
  auto step = [&] {
    Step s{g->relY, 0, g->bounceSpeed, 0, g->t0, 0};
    Tick();
    s.yAfter = g->relY;
    s.bounceAfter = g->bounceSpeed;
    s.stateAfter = g->dropState;
    return s;
  };

  const Step first = step();
  EXPECT_EQ(first.stateAfter, GlyphDropping);
  EXPECT_EQ(first.yAfter, 0.0) << "the fall starts on the tick after the start";
  EXPECT_EQ(g->t0, now);

  std::vector<double> bounces;  // speed at the start of each bounce, upwards
  int ticks = 0;
  // The tick limit turns a glyph that never settles into a failed assertion below instead of an
  // endless loop.
  while (g->dropState != GlyphResting && ticks++ < 2000) {
    const Step s = step();
    EXPECT_LE(s.yAfter, g->targetY) << "it never sinks below its line";
    // A landing is handled on the tick after the glyph reached its line, so only ticks that begin
    // on the line are bounces.
    if (s.yBefore < g->targetY) continue;
    // It touched the line: the new bounce starts with a third of the speed it landed with.
    const double landing = 9.81 * std::min((now - s.t0Before) / 1000.0, 2.0) + s.bounceBefore;
    // Negative speed is upwards. A fall of 0.5 s begun at 10 lands at 9.81 * 0.5 + 10 = 14.905 and
    // bounces at about -4.97.
    EXPECT_DOUBLE_EQ(s.bounceAfter, -landing / 3);
    bounces.push_back(-s.bounceAfter);
    if (s.stateAfter != GlyphResting) {
      EXPECT_LT(s.yAfter, g->targetY - 1) << "a bounce starts a pixel above the line and rises at once";
      EXPECT_EQ(g->t0, now);
    }
  }
  ASSERT_EQ(g->dropState, GlyphResting);
  ASSERT_GE(bounces.size(), 3u);
  // A bounce of 1 or more is followed by a weaker one; the first below 1 ends the motion.
  for (size_t i = 0; i + 1 < bounces.size(); ++i) {
    EXPECT_GE(bounces[i], 1.0);
    EXPECT_LT(bounces[i + 1], bounces[i]);
  }
  EXPECT_LT(bounces.back(), 1.0);
  EXPECT_EQ(g->relY, 400.0);
  EXPECT_EQ(g->winY, 400.0);
  EXPECT_EQ(g->relX, 100.0);
  EXPECT_EQ(g->velY, 0.0);
  EXPECT_EQ(g->fps, 0);

  Tick(100);
  EXPECT_EQ(g->relY, 400.0) << "a settled glyph stays put";
}

TEST_F(BallGlyphTest, OnlyTheFirstLandingPlaysItsSoundAndAClonePlaysItAgain) {
  ABallStr* g = Dropping(300, 6.0);
  Tick(500);
  ASSERT_EQ(g->dropState, GlyphResting);
  EXPECT_EQ(Sounds(), std::vector<int>{9}) << "several bounces, one sound";

  // Sounds() keeps what was played earlier, so an unchanged list means that this drop added
  // nothing.
  g->SetPosition(100, 300, 0);
  g->dropState = GlyphStarting;
  Tick(500);
  ASSERT_EQ(g->dropState, GlyphResting);
  EXPECT_EQ(Sounds(), std::vector<int>{9}) << "a second drop of the same glyph is silent";

  g->delay = 123;
  g->t0 = 4567;
  auto* copy = static_cast<ABallStr*>(g->Clone());
  // The original has used up its first landing, but the clone starts with its own, while line,
  // speed, delay and t0 are copied.
  EXPECT_TRUE(copy->firstLanding);
  EXPECT_EQ(copy->dropState, GlyphResting);
  EXPECT_EQ(copy->targetY, 400);
  EXPECT_EQ(copy->bounceSpeed, g->bounceSpeed);
  EXPECT_EQ(copy->delay, 123u);
  EXPECT_EQ(copy->t0, 4567u);
  window->Add(copy);
  copy->SetPosition(200, 300, 0);
  copy->bounceSpeed = 6.0;
  copy->dropState = GlyphStarting;
  Tick(500);
  ASSERT_EQ(copy->dropState, GlyphResting);
  EXPECT_EQ(copy->relY, 400.0);
  EXPECT_EQ(Sounds(), (std::vector<int>{9, 9}));
}

TEST_F(BallGlyphTest, AFallAcceleratesForTwoSecondsAndNoFurther) {
  ABallStr* g = Dropping(-1e7, 5.0);  // far above its line: it only falls
  // This tick only begins the fall, so start equals the glyph's t0.
  Tick();
  const uint32_t start = now;
  struct Case {
    uint32_t ms;
    double speed;
  } cases[] = {{500, 9.81 * 0.5 + 5}, {1000, 9.81 + 5}, {2000, 19.62 + 5}, {2500, 19.62 + 5}, {10000, 19.62 + 5}};
  // The times must ascend, since the clock only runs forward and each case continues the same
  // fall. At 500 ms the speed is 4.905 + 5 = 9.905; from 2000 ms on it stays 24.62.
  for (const Case& c : cases) {
    while (now - start < c.ms) Tick();
    EXPECT_DOUBLE_EQ(g->velY, c.speed) << c.ms << " ms into the fall";
  }
  EXPECT_EQ(g->dropState, GlyphDropping);
}

TEST_F(BallGlyphTest, AWaitingGlyphStandsForItsDelayThenStartsOnTheNextTick) {
  ABallStr* g = Dropping(100, 5.0, GlyphWaiting);
  g->delay = 100;
  Tick();
  const uint32_t waitStart = now;
  EXPECT_EQ(g->t0, waitStart) << "the wait starts at the first tick";
  // The delay must be exceeded, not just reached: with 20 ms ticks the glyph still waits at 100 ms
  // and changes state at 120 ms.
  while (now - waitStart <= 100) {
    EXPECT_EQ(g->dropState, GlyphWaiting);
    Tick();
  }
  EXPECT_EQ(g->dropState, GlyphStarting) << "more than the delay has passed";
  EXPECT_EQ(g->relY, 100.0);
  Tick();
  EXPECT_EQ(g->dropState, GlyphDropping);
  EXPECT_EQ(g->relY, 100.0);
  Tick();
  EXPECT_GT(g->relY, 100.0);
}

TEST_F(BallGlyphTest, WithNoPlayerConnectedALandingIsSilentAndStillSettles) {
  SetEffectSoundPlayer(nullptr);
  ABallStr* g = Dropping(390, 4.0);
  Tick(300);
  EXPECT_EQ(g->dropState, GlyphResting);
  EXPECT_EQ(g->relY, 400.0);
  // The first landing is used up even though nobody heard it.
  EXPECT_FALSE(g->firstLanding);
  EXPECT_TRUE(Sounds().empty());
}

}  // namespace
