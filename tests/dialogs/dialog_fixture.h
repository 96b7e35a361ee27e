#pragma once
// The game's dialogs over a stand-in game window, with the best-scores file in
// a scratch data folder and the browser replaced by a record of what it was asked.
#include <string>
#include <vector>

#include "dialogs/score_rows.h"
#include "frame_fixture.h"
#include "persist/data_path.h"
#include "persist/persist_test_support.h"
#include "persist/scores_table.h"
#include "platform/shell.h"

// The game window as its dialogs see it: it counts new games and wake-ups.
class GameStandIn : public TestFrame {
 public:
  using TestFrame::TestFrame;
  void NewGame() override { ++newGames; }
  void OnKeyDown(int key, int x, int y) override {
    if (key == 0) ++wakeUps;
    TestFrame::OnKeyDown(key, x, y);
  }
  int newGames = 0;
  int wakeUps = 0;
};

class DialogTest : public FrameTest {
 protected:
  void SetUp() override {
    FrameTest::SetUp();
    home = std::make_unique<ScratchDataHome>();
    lastPlayerName.clear();
    platform::SetProcessStarterForTests([this](const std::vector<std::string>& argv) {
      started.push_back(argv);
      return true;
    });
  }
  void TearDown() override {
    FrameTest::TearDown();
    platform::SetProcessStarterForTests(nullptr);
    lastPlayerName.clear();
    home.reset();
  }

  GameStandIn* Game() {
    EngineLockGuard lock(EngineLock());
    SetWindowCreateParams(800, 600, DialogBackground);
    auto* w = new GameStandIn(nullptr);
    EXPECT_FALSE(w->creationFailed);
    EXPECT_TRUE(w->Open());
    return w;
  }

  // A click on a ball button and the ticks until its command has run, then
  // the messages it posted.
  void Command(OKillWindowButton* dialog, OControl* button) {
    ASSERT_TRUE(IsLive(button));
    Click(dialog, button);
    dialog->Tick(now += 20);
    dialog->Tick(now += 600);
    Drain();
  }

  static std::string ScoresPath() { return DataFilePath(BestScoresFile); }
  static TScoresTable StoredScores() {
    TScoresTable table;
    table.LoadScores(ScoresPath());
    return table;
  }
  // Writes the records "date TAB name TAB group TAB score" as the best-scores file.
  static void StoreScores(const std::vector<std::string>& lines) {
    TScoresTable table;
    for (const std::string& line : lines) table.AddRecordLine(line);
    ASSERT_TRUE(table.SaveScores(ScoresPath()));
  }

  std::unique_ptr<ScratchDataHome> home;
  std::vector<std::vector<std::string>> started;
  uint32_t now = 100000;
};
