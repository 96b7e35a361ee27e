#pragma once
// The best-scores and options dialogs over the stand-in game window, with the
// best-scores file in a scratch data folder and no name remembered yet.
#include <memory>
#include <string>
#include <vector>

#include "dialogs/score_rows.h"
#include "persist/data_path.h"
#include "persist/persist_test_support.h"
#include "persist/scores_table.h"
#include "screens_fixture.h"

class DialogTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    home = std::make_unique<ScratchDataHome>();
    lastPlayerName.clear();
  }
  void TearDown() override {
    ScreensTest::TearDown();
    lastPlayerName.clear();
    home.reset();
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
};
