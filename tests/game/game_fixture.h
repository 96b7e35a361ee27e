#pragma once
// A real game window on the offscreen driver with the generated prototypes and
// sounds, the frame clock in manual mode, and a board the test lays out itself.
#include <gtest/gtest.h>

#include <vector>

#include "base/random.h"
#include "base/settings.h"
#include "engine/frame_clock.h"
#include "engine/screen_switch.h"
#include "game/ball.h"
#include "game/ball_set.h"
#include "game/game_window.h"
#include "game/shot.h"
#include "graphics/resource_sets.h"
#include "persist/persist_test_support.h"
#include "platform/audio.h"
#include "platform/os.h"
#include "platform/paths.h"
#include "platform/test_support.h"
#include "sound/sound_images.h"

#include "game_resources.h"

class GameTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { LoadGameResources(); }
  static void TearDownTestSuite() { ReleaseGameResources(); }

  void SetUp() override {
    SeedRandom(7);
    Settings = SettingsRecord();
    Settings.gameSpeed = 1000;  // one tick per millisecond
    ResetScreenSwitch();
    platform::SetSoundObserver([this](const platform::SoundRequest& r) { sounds.push_back(r.soundNumber); });
    window = OpenGameWindow();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->Open());
    DrainMessages();
  }

  void TearDown() override {
    platform::SetSoundObserver(nullptr);
    if (window) window->Close();
    DrainMessages();
    ResetScreenSwitch();
  }

  AGame& game() { return window->game; }
  GameState& state() { return window->game.state; }

  // An empty, idle board with six colours in play and a preview ball.
  void ClearBoard() {
    game().ReleaseBalls();
    game().ResetGame();
    game().SetUpNewGame();
    state().fillQueue.clear();
    state().fillRunning = false;
    state().busy = false;
    state().lastBlinkTime = now;  // no idle blink during a test
    game().MakePreviewBall(0);
  }

  // Balls of colours 1 to 5 in turn from the cell to the end of its row: no group
  // forms, and with the colour-0 preview every colour stays in play.
  void FillRowFrom(int cell) {
    for (int c = cell, k = 0; c % BoardColumns != 0 || c == cell; ++c, ++k) Place(c, 1 + k % 5);
  }

  OBall* Place(int cell, int colour) {
    OBall* b = OBall::CloneFor(BallSet[size_t(colour)], window);
    const Point p = CellPosition(cell);
    b->SetPosition(p.x, p.y, 0);
    b->GoTo(RestFrame, true);
    b->fps = 0;
    b->ballState = Resting;
    b->SetVisible(true);
    window->Add(b);
    game().cells[size_t(cell)] = b;
    return b;
  }

  // A ball of the colour arriving at its cell: it lands on the next tick.
  void ShootInto(int cell, int colour) {
    OBall* b = OBall::CloneFor(BallSet[size_t(colour)], window);
    const Point p = CellPosition(cell);
    b->SetPosition(p.x, p.y + 2, 0);
    b->GoTo(RestFrame, true);
    b->fps = 0;
    b->ballState = Flying;
    window->Add(b);
    Release(game().currentBall);
    game().currentBall = b;
    state().shotPath = {p};
    state().targetCell = cell;
  }

  void Tick(int n = 1) {
    for (int i = 0; i < n; ++i) {
      now += 1;
      window->Tick(now);
    }
  }

  // Ticks until pred holds (at most limit ticks); returns the ticks taken, -1 if never.
  template <class Pred>
  int TickUntil(Pred pred, int limit = 5000) {
    for (int i = 1; i <= limit; ++i) {
      Tick();
      if (pred()) return i;
    }
    return -1;
  }

  static void DrainMessages() {
    platform::Message m;
    while (platform::PeekMessage(m)) platform::DispatchMessage(m);
  }

  // Wake-up messages waiting for the window.
  int PendingWakeUps() {
    int count = 0;
    platform::Message m;
    std::vector<platform::Message> others;
    while (platform::PeekMessage(m)) {
      if (m.window == window->Handle() && m.message == WM_WAKEUP)
        ++count;
      else
        others.push_back(m);
    }
    for (const auto& o : others) platform::DispatchMessage(o);
    return count;
  }

  int Count(int sound) const {
    int c = 0;
    for (int s : sounds) c += s == sound;
    return c;
  }

  // Saved games go to a scratch data folder, made before the window opens and gone after it closed.
  ScratchDataHome dataHome;
  Link<OGameWindow> window;  // it may close itself
  uint32_t now = 5000000;
  std::vector<int> sounds;
};
