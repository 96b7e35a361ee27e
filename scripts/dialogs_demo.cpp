// A scene for looking at the result, best-scores and options dialogs under Xvfb
// (scripts/dialogs_demo.sh): a plain skinned window stands in for the game
// window. R opens the result dialog, S the best scores of the current level,
// O the options; Escape ends the scene. With --seed, a missing best-scores file
// is first filled with sample results (long names, large scores). Run from the
// build folder; the game's files are read from ./plinket.
#include <cstdio>
#include <cstring>
#include <string>

#include "base/settings.h"
#include "dialogs/game_link.h"
#include "dialogs/open_dialog.h"
#include "dialogs/options_dialog.h"
#include "dialogs/result_dialog.h"
#include "dialogs/score_rows.h"
#include "dialogs/scores_dialog.h"
#include "persist/data_path.h"
#include "persist/scores_table.h"
#include "platform/os.h"
#include "platform/paths.h"
#include "scene_main.h"

namespace {

class StandInGame : public OSkinnedWindow, public GameLink {
 public:
  using OSkinnedWindow::OSkinnedWindow;

  bool Open() override {
    Input().SetDragRect(0, 0, 800, 40);
    SetFrameRate(Settings.gameSpeed);
    return OSkinnedWindow::Open();
  }
  void OnCommand(OControl*, int) override {}
  int32_t ChosenSkill() const override { return skill; }
  void ChooseSkill(int32_t level) override { skill = level; }
  void SkillConfirmed(int32_t before) override {
    if (skill == before) return;
    if (score == 0)
      StartNewGame();
    else
      Report("asked to restart, old skill " + std::to_string(before));
  }
  void AnswerRestart(bool) override {}
  void StartNewGame() override {
    score = 0;
    Report("new game, skill " + std::to_string(skill));
  }
  void ConfirmQuit() override {}
  void SetSpeed(int32_t framesPerSecond) override { SetFrameRate(framesPerSecond); }
  void DialogClosed() override {}
  void OnKeyDown(int key, int x, int y) override {
    if (key == 'R') {
      score = 123456;
      bonusTotal = 60000;
      OWndResult::OpenOver(this, score, bonusTotal, skill + 1);
    } else if (key == 'S') {
      OWndScores::OpenOver(this, std::to_string(skill + 1));
    } else if (key == 'O') {
      OWndOptions::OpenOver(this);
    } else if (key == platform::VK_ESCAPE) {
      Report("speed " + std::to_string(Settings.gameSpeed) + ", fps " + std::to_string(FrameRate()) + ", skill " +
             std::to_string(skill) + ", sound " + std::to_string(Settings.soundOn));
      PostClose();
      return;
    }
    OSkinnedWindow::OnKeyDown(key, x, y);
  }

 private:
  int32_t skill = 0;
  int32_t score = 0;
  int32_t bonusTotal = 0;
};

void SeedScores() {
  TScoresTable table;
  const std::string path = DataFilePath(BestScoresFile);
  table.LoadScores(path);
  if (!table.records.empty()) return;
  const char* names[] = {"Abcdefghijklmnopqrst", "WWWWWWWWWWWWWWWWWWWW", "Ann", "Bob", "Mmmmmmmmmmmmm"};
  for (int i = 0; i < 12; ++i)
    table.AddRecordLine(ResultRecordLine("2026-12-18", names[i % 5], "1", i == 0 ? 99999999 : 600000 - i * 60000));
  table.AddRecordLine(ResultRecordLine("2026-12-18", "Expert one", "2", 4200));
  table.SaveScores(path);
}

}  // namespace

int main(int argc, char** argv) {
  const bool seed = argc > 1 && std::strcmp(argv[1], "--seed") == 0;
  platform::SetProgramFolder(platform::ProgramFolder() + "/plinket");
  return RunScene<StandInGame>("Dialogs", seed ? SeedScores : nullptr);
}
