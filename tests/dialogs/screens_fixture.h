#pragma once
// The small dialogs over a plain skinned window standing in for the game
// window, with the ball-button clicks driven through the window's own input
// and the frame clock's ticks at chosen times.
#include "frame_fixture.h"

#include <string>
#include <vector>

#include "platform/shell.h"

// The game window's part in the dialogs: its state fields, NewGame and the
// wake-ups (key 0) its dialogs post it.
class GameStandIn : public TestFrame {
 public:
  using TestFrame::TestFrame;
  void NewGame() override {
    ++newGames;
    pendingSkill = 0;
  }
  void OnKeyDown(int key, int x, int y) override {
    if (key == 0) ++wakeUps;
    TestFrame::OnKeyDown(key, x, y);
  }
  int newGames = 0;
  int wakeUps = 0;
};

class ScreensTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    platform::SetProcessStarterForTests([this](const std::vector<std::string>& argv) {
      started.push_back(argv);
      return true;
    });
  }
  void TearDown() override {
    platform::SetProcessStarterForTests(nullptr);
    FrameTest::TearDown();
  }

  GameStandIn* Game() {
    EngineLockGuard lock(EngineLock());
    SetWindowCreateParams(800, 600, DialogBackground);
    auto* w = new GameStandIn(nullptr);
    EXPECT_FALSE(w->creationFailed);
    EXPECT_TRUE(w->Open());
    return w;
  }

  // Clicks the ball button and ticks the dialog on until the button is back
  // after its burst, its command run; then handles what the command posted.
  void Press(OKillWindowButton* dialog, OControl* button) {
    ASSERT_TRUE(IsLive(button));
    Click(dialog, button);
    for (int i = 0; i < 40 && IsLiveWindow(dialog); ++i) dialog->Tick(now += 20);
    Drain();
  }

  uint32_t now = 200000;
  std::vector<std::vector<std::string>> started;  // every program the shell was asked to start
};
