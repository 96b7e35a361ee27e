#pragma once
// The small dialogs over a plain skinned window standing in for the game
// window, with the ball-button clicks driven through the window's own input
// and the frame clock's ticks at chosen times.
#include "frame_fixture.h"

#include <string>
#include <vector>

#include "dialogs/game_link.h"
#include "platform/shell.h"
#include "platform/test_support.h"

// The game window's part in the dialogs: it notes what they read and ask of
// it, and counts the wake-ups they post it.
class GameStandIn : public TestFrame, public GameLink {
 public:
  using TestFrame::TestFrame;
  int32_t ChosenSkill() const override { return skill; }
  void ChooseSkill(int32_t level) override { skill = level; }
  void SkillConfirmed(int32_t before) override { confirmedFrom.push_back(before); }
  void AnswerRestart(bool restart) override { restartAnswers.push_back(restart); }
  void StartNewGame() override { ++newGames; }
  void ConfirmQuit() override { ++quitsConfirmed; }
  void SetSpeed(int32_t framesPerSecond) override { SetFrameRate(framesPerSecond); }
  void DialogClosed() override { ++dialogsClosed; }
  void OnWakeUp() override { ++wakeUps; }

  int32_t skill = 0;
  std::vector<int32_t> confirmedFrom;  // the levels the options said they found, at each OK
  std::vector<bool> restartAnswers;
  int newGames = 0;
  int quitsConfirmed = 0;
  int dialogsClosed = 0;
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
    auto* w = new GameStandIn(nullptr, ScreenWindowSpec(800, 600, DialogBackground));
    EXPECT_FALSE(w->CreationFailed());
    EXPECT_TRUE(w->Open());
    return w;
  }

  // Clicks the ball button and ticks the dialog on until the button is back
  // after its burst, its command run; then handles what the command posted.
  void Press(OSkinnedWindow* dialog, OControl* button) {
    ASSERT_NE(button, nullptr);
    const WindowLink open(dialog);
    Click(dialog, button);
    for (int i = 0; i < 40 && open; ++i) dialog->Tick(now += 20);
    Drain();
  }

  uint32_t now = 200000;
  std::vector<std::vector<std::string>> started;  // every program the shell was asked to start
};
