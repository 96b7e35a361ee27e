// An idle field lets the clock sleep, but nothing a tick leaves behind may
// differ from a field ticked in full every frame: the same game is played with
// rest allowed and with it forbidden, and every tick's state is compared.
#include <cstdio>
#include <string>

#include "engine/frame_clock.h"
#include "game_fixture.h"
#include "platform/clock.h"
#include "platform/test_support.h"

namespace {

// One line per tick: the game's state and every object's tick-observable fields.
std::string Digest(OGameWindow& w) {
  w.PayOwedStamps();
  const GameState& s = w.game.state;
  std::string d = std::to_string(s.score) + " " + std::to_string(s.lastBlinkTime) + " " +
                  std::to_string(s.busy) + " " + std::to_string(w.LastTick()) + ":";
  char buf[160];
  for (const std::vector<GraphLink>* list : {&w.Graphics(), &w.Controls()}) {
    for (const OGraph* o : *list) {
      std::snprintf(buf, sizeof buf, " %d,%u,%.3f,%.3f,%d", o->id, o->lastTick, o->winX, o->winY, o->visible);
      d += buf;
      if (const auto* c = dynamic_cast<const OClip*>(o)) {
        std::snprintf(buf, sizeof buf, ",%u,%u,%d,%d,%d", c->clipTick, c->frameTime, c->current, c->next, c->stopped);
        d += buf;
      }
      if (const auto* b = dynamic_cast<const OBall*>(o)) {
        std::snprintf(buf, sizeof buf, ",%d,%d", b->ballState, b->blink);
        d += buf;
      }
    }
  }
  return d;
}

struct Played {
  std::vector<std::string> digests;
  int restingTicks = 0;
};

class RestTest : public GameTest {
 protected:
  void TearDown() override {
    OWindow::SetRestAllowed(true);
    platform::ClearTimeOverride();
    GameTest::TearDown();
  }

  // A new game window in place of the last, on the clock at t, the generator seeded as in every run here.
  bool OpenAt(uint32_t t) {
    if (window) window->Close();  // the fixture's
    DrainMessages();
    SeedRandom(11);
    Settings = SettingsRecord();
    Settings.autoSave = false;
    platform::SetTimeOverride(t);
    window = OpenGameWindow();
    EXPECT_NE(window, nullptr);
    return window && window->Open();
  }

  // Fills the board, idles through blinks, fires twice with idle spells between,
  // at the default speed and on the clock the ticks are given.
  Played Play(bool restAllowed) {
    OWindow::SetRestAllowed(restAllowed);
    uint32_t t = 7000000;
    Played run;
    if (!OpenAt(t)) return run;
    const uint32_t step = (1000u + uint32_t(window->FrameRate()) - 1) / uint32_t(window->FrameRate());
    auto tick = [&] {
      t += step;
      platform::SetTimeOverride(t);
      window->Tick(t);
      run.restingTicks += window->IsResting();
      run.digests.push_back(Digest(*window));
    };
    auto idle = [&](int ticks) {
      while (ticks-- > 0) tick();
    };
    auto fireWhenReady = [&](int x, int y) {
      for (int i = 0; i < 5000; ++i) {
        tick();
        if (game().currentBall && game().currentBall->ballState == Resting && !state().busy) {
          window->OnKeyDown(platform::VK_LBUTTON, x, y);
          return;
        }
      }
      ADD_FAILURE() << "the launcher never got ready";
    };
    fireWhenReady(200, 120);
    idle(900);  // more than two idle blinks
    fireWhenReady(400, 100);
    idle(400);
    // A message wakes the field between ticks.
    platform::PostMessage(window->Handle(), platform::WM_KEYDOWN, 0, 0);
    DrainMessages();
    fireWhenReady(100, 200);
    idle(700);
    window->Close();
    window = nullptr;
    DrainMessages();
    return run;
  }
};

TEST_F(RestTest, TicksAtRestLeaveEveryObjectAsAFullTickWould) {
  const Played full = Play(false);
  const Played rested = Play(true);
  EXPECT_EQ(full.restingTicks, 0);
  EXPECT_GT(rested.restingTicks, 1000);  // the rest is taken, and through the blinks
  ASSERT_EQ(full.digests.size(), rested.digests.size());
  for (size_t i = 0; i < full.digests.size(); ++i)
    ASSERT_EQ(full.digests[i], rested.digests[i]) << "tick " << i;
}

TEST_F(RestTest, AnIdleFieldLetsTheClockSleepThroughBlinksAndAShotWakesIt) {
  // The frame rate is a tick a millisecond; the clock follows the waits it works out.
  ClearBoard();
  Place(0, 1);
  Place(1, 2);
  ASSERT_GT(TickUntil([&] { return window->IsResting(); }), 0);
  const uint32_t start = now;
  int frames = 0;
  bool blinked = false;
  while (now - start < 9000) {
    now += std::max(FrameClock::RunFrame(now), 1u);
    ++frames;
    blinked = blinked || game().cells[0]->blink != 0 || game().cells[1]->blink != 0;
  }
  EXPECT_TRUE(blinked);
  // Only the blinks wake it, a dozen times a second while one lasts (the panel
  // buttons show still looks): 9000 frames become a couple of dozen.
  EXPECT_LT(frames, 40);
  EXPECT_GT(frames, 9);
  // A shot in flight keeps the field awake.
  ShootInto(2, 3);
  Tick();
  EXPECT_FALSE(window->IsResting());
  EXPECT_EQ(FrameClock::RunFrame(now + 1), 1u);
}

}  // namespace

namespace {

// In play (no rest allowed), resting board balls are passed over by the ticks,
// and one stirred by a blink is ticked through it and then passed over again.
TEST_F(RestTest, RestingBallsAreLeftOutOfPlayTicksUntilStirred) {
  OWindow::SetRestAllowed(false);
  uint32_t t = 7000000;
  ASSERT_TRUE(OpenAt(t));
  const uint32_t step = (1000u + uint32_t(window->FrameRate()) - 1) / uint32_t(window->FrameRate());
  auto tick = [&](int ticks) {
    while (ticks-- > 0) {
      t += step;
      platform::SetTimeOverride(t);
      window->Tick(t);
    }
  };
  for (int i = 0; i < 5000 && (state().busy || !game().currentBall || game().currentBall->ballState != Resting); ++i)
    tick(1);
  tick(2);
  OBall* stirred = nullptr;
  int resting = 0, dozing = 0;
  for (OBall* b : game().cells) {
    if (!b || b->ballState != Resting || b->blink != 0) continue;
    ++resting;
    dozing += b->dozing;
    if (b->dozing) stirred = b;
  }
  ASSERT_GT(resting, 20);
  EXPECT_EQ(dozing, resting);
  ASSERT_NE(stirred, nullptr);
  stirred->StartBlink();
  EXPECT_FALSE(stirred->dozing);
  bool closed = false;
  for (int i = 0; i < 200 && !closed; ++i) {
    tick(1);
    closed = stirred->current == BlinkClosedFrame;
  }
  EXPECT_TRUE(closed) << "the stirred ball was not ticked through its blink";
  for (int i = 0; i < 200 && stirred->blink != 0; ++i) tick(1);
  tick(1);
  EXPECT_EQ(stirred->blink, 0);
  EXPECT_EQ(stirred->current, RestFrame);
  EXPECT_TRUE(stirred->dozing);
  window->Close();
  window = nullptr;
  DrainMessages();
}

}  // namespace
