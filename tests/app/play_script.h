#pragma once
// The player's part in a run of the program: closing the intro, waiting for a
// game that takes shots, aiming shots that burst, quitting through the quit
// question. Each step waits on the real program; later steps (a finished game
// filed by name, the best scores, the options) join it the same way.
#include <deque>
#include <string>

#include "base/settings.h"
#include "controls/button.h"
#include "controls/control_sets.h"
#include "controls/edit.h"
#include "dialogs/exit_window.h"
#include "dialogs/intro_window.h"
#include "dialogs/options_dialog.h"
#include "dialogs/result_dialog.h"
#include "dialogs/scores_dialog.h"
#include "dialogs/speed_gauge.h"
#include "game/ball.h"
#include "game/ball_set.h"
#include "game/board.h"
#include "game/game_window.h"
#include "game/saved_game.h"
#include "game/shot.h"
#include "graphics/ball_glyph.h"
#include "graphics/clip.h"
#include "graphics/kill_ball.h"
#include "graphics/resource_sets.h"
#include "persist/scores_table.h"
#include "program_fixture.h"

class PlayScript {
 public:
  explicit PlayScript(InProcessRun& run) : run(run) {}

  // The intro shows; a click on it brings the game window with a game that takes shots.
  OGameWindow* CloseIntroForGame() {
    Link<OWndIntro> intro = run.WaitForWindow<OWndIntro>();
    EXPECT_NE(intro, nullptr) << "no intro";
    if (!intro) return nullptr;
    run.Click(intro, IntroWidth / 2, IntroHeight / 2);
    Link<OGameWindow> game = run.WaitForWindow<OGameWindow>();
    EXPECT_NE(game, nullptr) << "no game window after the intro";
    if (!game || !WaitReady(game)) return nullptr;
    EXPECT_TRUE(run.WaitUntil([&] { return !intro; })) << "the intro stayed";
    return game;
  }

  // The game window after the intro, running at the fastest speed, with a score
  // of its own; null when it got none.
  OGameWindow* FastGameWithAScore() {
    Link<OGameWindow> game = CloseIntroForGame();
    if (!game || !SetSpeedInOptions(game, GaugeSteps - 1)) return nullptr;
    const bool scored = ShootUntilScore(game) > 0;
    EXPECT_TRUE(scored) << "no shot burst anything";
    return scored ? game : nullptr;
  }

  // A game at the fastest speed played to its end with a score: the window,
  // and that score in finalScore; null when it did not get there.
  OGameWindow* FinishedGameWithAScore(int32_t& finalScore) {
    Link<OGameWindow> game = FastGameWithAScore();
    if (!game) return nullptr;
    const bool lost = LoseTheGame(game);
    EXPECT_TRUE(lost) << "the game never ended";
    if (!lost) return nullptr;
    EngineLockGuard lock(EngineLock());
    finalScore = game->game.state.score;
    return game;
  }

  // The launcher ball rests and nothing moves: a click fires.
  bool WaitReady(const Link<OGameWindow>& game, int timeoutMs = 30000) {
    const bool ready = run.WaitUntil([&] { return Ready(game); }, timeoutMs);
    EXPECT_TRUE(ready) << "the game never became ready for a shot";
    return ready;
  }

  // What a shot is aimed for.
  enum class Aim { Burst, Miss };

  // Fires one shot by a click and waits until the next ball is ready.
  bool Shoot(const Link<OGameWindow>& game, Aim aim = Aim::Burst) {
    int x = 0, y = 0;
    OBall* fired = nullptr;
    {
      EngineLockGuard lock(EngineLock());
      if (!Ready(game)) return false;
      fired = game->game.currentBall;
      ChooseAim(game->game, aim, x, y);
    }
    run.Click(game, x, y);
    return run.WaitUntil([&] { return game->game.state.gameOverShown || (game->game.currentBall != fired && Ready(game)); });
  }

  // Shots until one scores; the score then.
  int32_t ShootUntilScore(const Link<OGameWindow>& game, int maxShots = 40) {
    for (int shot = 0; shot < maxShots; ++shot) {
      if (!Shoot(game)) break;
      EngineLockGuard lock(EngineLock());
      if (game->game.state.gameOverShown) break;
      if (game->game.state.score > 0) return game->game.state.score;
    }
    return 0;
  }

  // The options' speed gauge set to `step` (0 to 4) and OK: the game runs at that rate.
  bool SetSpeedInOptions(const Link<OGameWindow>& game, int step) {
    run.ClickOn(game, game->optionsButton);
    Link<OWndOptions> options = run.WaitForWindow<OWndOptions>();
    EXPECT_NE(options, nullptr) << "the options button opened nothing";
    if (!options) return false;
    run.Click(options, GaugeX + GaugeStep * step + GaugeStep / 2, GaugeY + GaugeStep / 2);
    const int32_t speed = SpeedSteps[size_t(step)];
    EXPECT_TRUE(run.WaitUntil([&] { return game->FrameRate() == speed; })) << "the gauge did not change the speed";
    run.ClickOn(options, options->okButton);
    return run.WaitUntil([&] { return !options; }) && WaitReady(game);
  }

  // F2 shows the best scores; their close button puts them away.
  bool LookAtBestScores(const Link<OGameWindow>& game) {
    platform::PostMessage(game->Handle(), platform::WM_KEYDOWN, platform::VK_F2, 0);
    Link<OWndScores> scores = run.WaitForWindow<OWndScores>();
    EXPECT_NE(scores, nullptr) << "F2 showed no best scores";
    if (!scores) return false;
    run.ClickOn(scores, scores->closeButton);
    return run.WaitUntil([&] { return !scores; });
  }

  // Shots that burst nothing until the balls come down and the game is lost.
  bool LoseTheGame(const Link<OGameWindow>& game, int maxShots = 400) {
    for (int shot = 0; shot < maxShots; ++shot) {
      {
        EngineLockGuard lock(EngineLock());
        if (game->game.state.gameOverShown) return true;
      }
      if (!Shoot(game, Aim::Miss)) {
        EngineLockGuard lock(EngineLock());
        return game->game.state.gameOverShown;
      }
    }
    return false;
  }

  // A click on the finished game brings the result; the name is typed over
  // the proposal. The dialog once the name is in its box; null when none came.
  OWndResult* TypeResultName(const Link<OGameWindow>& game, const std::string& name) {
    run.Click(game, (BoardLeft + BoardRight) / 2, BoardTop + 100);
    Link<OWndResult> result = run.WaitForWindow<OWndResult>();
    EXPECT_NE(result, nullptr) << "the finished game showed no result";
    if (!result) return nullptr;
    WindowHandle handle;
    {
      EngineLockGuard lock(EngineLock());
      handle = result->Handle();
    }
    for (int i = 0; i < 40; ++i) platform::PostMessage(handle, platform::WM_KEYDOWN, platform::VK_BACK, 0);
    for (char c : name) platform::PostMessage(handle, platform::WM_CHAR, static_cast<unsigned char>(c), 0);
    const bool typed = run.WaitUntil([&] {
      return result && result->nameBox && result->nameBox->GetText() &&
             result->nameBox->GetText() == name;
    });
    EXPECT_TRUE(typed) << "the name box did not take the name";
    return typed ? result : nullptr;
  }

  // The result, the name typed, filed with OK.
  bool FileResult(const Link<OGameWindow>& game, const std::string& name) {
    Link<OWndResult> result = TypeResultName(game, name);
    if (!result) return false;
    run.ClickOn(result, result->okButton);
    return run.WaitUntil([&] { return !result; });
  }

  // The quit button, then OK in the question it brings.
  void QuitByButton(const Link<OGameWindow>& game) {
    run.ClickOn(game, game->quitButton);
    Link<OWndExit> question = run.WaitForWindow<OWndExit>();
    ASSERT_NE(question, nullptr) << "the quit button asked nothing";
    EXPECT_EQ(question->firstText, "QUIT THE");
    run.ClickOn(question, question->okButton);
  }

  // The desktop's quit request, as a logout sends it.
  static void AskToEnd() { platform::PostMessage(nullptr, platform::WM_QUERYENDSESSION, 0, 0); }

  // The game as the window would save it now.
  SavedGame Snapshot(const Link<OGameWindow>& game) {
    EngineLockGuard lock(EngineLock());
    return game->game.SaveRecord();
  }

 private:
  static bool Ready(const Link<OGameWindow>& game) {
    if (!game) return false;
    const AGame& g = game->game;
    return !g.state.fillRunning && !g.state.busy && g.currentBall && g.currentBall->ballState == Resting &&
           !game->Native().Disabled();
  }

  // What a shot landing in `target` is worth: a burst above all, else company of its colour.
  static int ShotValue(BoardView board, int32_t target, int colour) {
    board.colour[size_t(target)] = colour;
    int32_t cluster = 0;
    std::deque<int32_t> group;
    FloodFill(board, CellColumn(target), CellRow(target), colour, cluster, group);
    return cluster >= 3 ? 1000 + cluster : cluster;
  }

  // The best of a sweep of aims across the field (for a miss: the worst).
  static void ChooseAim(const AGame& g, Aim aim, int& x, int& y) {
    const BoardView view = g.View();
    int best = -1;
    x = (BoardLeft + BoardRight) / 2, y = BoardTop + 40;
    for (int ay = BoardTop + 20; ay < BoardBottom - 60; ay += 40)
      for (int ax = BoardLeft + 8; ax < BoardRight - 8; ax += 8) {
        std::deque<Point> path;
        int32_t target = -1;
        if (!ShotFires(ax, ay, true) || !AimShot(view, ax, ay, path, target) || target < 0) continue;
        int value = ShotValue(view, target, g.currentBall->colour);
        // A miss wants no burst and the lowest cell, to bring the balls down.
        if (aim == Aim::Miss) value = value >= 1000 ? -1 : CellRow(target) * 10 - value;
        if (value > best) best = value, x = ax, y = ay;
      }
  }

  InProcessRun& run;
};

// The prototypes of every set: how many are there, and how many of those are locked.
struct PrototypeCount {
  int present = 0, locked = 0;
};
inline PrototypeCount CountPrototypes() {
  PrototypeCount count;
  auto add = [&](const auto& set) {
    for (const auto* entry : set)
      if (entry) ++count.present, count.locked += entry->locked;
  };
  add(AlphabetSet), add(AllWndSet), add(MainWndSet), add(MiscClipSet), add(ControlSet), add(ButtonSet);
  add(BallSet), add(KillBallSet);
  return count;
}

// The saved game in the data folder, read as the game reads it; false when there is none.
inline bool ReadSavedGame(const GameCopy& copy, SavedGame& saved) {
  std::string text;
  if (!TScoresTable().LoadText(copy.DataFile("save0.dat"), text)) return false;
  return ReadSavedGameText(text, saved);
}
