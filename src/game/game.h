#pragma once
// AGame: one game in progress in a game window: the board of balls, the shot,
// the rules and the per-tick driver. The plain state lives in `GameState`; the
// pure searches and formulas in board.h, shot.h, scoring.h, colours.h, misses.h
// and rules.h. Its operations are kept in files by concern: game_shot.cpp,
// game_rules.cpp, game_tick.cpp, game_save.cpp.
#include <array>
#include <cstdint>
#include <vector>

#include "base/link.h"
#include "game/board.h"
#include "game/game_host.h"
#include "game/game_state.h"
#include "game/saved_game.h"

class OBall;

class AGame {
 public:
  explicit AGame(GameHost& host);
  ~AGame();
  AGame(const AGame&) = delete;
  AGame& operator=(const AGame&) = delete;

  // The game tick; false when it ended the frame early (the window then skips its
  // base tick), true when the window's base tick should follow.
  bool Tick(uint32_t now);
  // True when a tick at now would change nothing: no shot, nothing queued or
  // moving, no close to act on; wait is lowered to the time until the idle blink.
  bool AtRest(uint32_t now, uint32_t& wait) const;

  // A left click at logical (x, y): fires the launcher ball when it may.
  bool Fire(int x, int y);

  void AddScore(int32_t kind);
  void CheckColours();
  void ResetGame();
  void SetUpNewGame();
  void NewGame();
  void MakePreviewBall(int32_t slot);
  void MakeLauncherBall(int32_t slot);
  void NextTurn();
  void StartLoss();
  // Releases every ball the game holds (board, launcher, preview).
  void ReleaseBalls();

  // Saved games (game_save.cpp), in "save<saveSlot>.dat" of the data folder,
  // both only while `autoSave` is on. Save stores the game as it stands (idle,
  // or during the first fill with `gameStarted` cleared); a failed write is not
  // reported. Restore, on a freshly reset game, continues the stored one (or,
  // for one saved during its first fill, starts a fresh game at its skill) and
  // returns true; false, with nothing changed, when there is no usable file:
  // the caller then sets up a new game.
  void Save();
  bool Restore();
  // The game as it would be saved.
  SavedGame SaveRecord() const;

  // The colours of `cells`, for the pure searches.
  BoardView View() const;

  GameHost& host;
  GameState state;
  // The board owns its balls: it builds them, releases them and clears their
  // cells itself (a falling ball leaves its cell before it goes), so the cells,
  // read in every tick's loops, stay plain pointers.
  std::array<OBall*, CellCount> cells{};
  // The cells a moving ball was put in since it last came to rest there (and
  // maybe some that have settled): the settle pass looks at these alone, not
  // at every ball of the board each tick.
  std::vector<int32_t> settling;
  Link<OBall> currentBall;
  Link<OBall> nextBall;

 private:
  // Shot (game_shot.cpp).
  bool FlightStep(uint32_t now);
  bool Land(uint32_t now);
  bool LandingRules(int32_t cell, uint32_t now);

  // Tick steps (game_tick.cpp).
  void IdleBlink(uint32_t now);
  void FallStep();
  void BurstStep();
  void FillStep();
  enum class ShiftOutcome { Continue, EndOfTick, Lost };
  ShiftOutcome ShiftStep();
  bool SettlePass();
  void IdleTest(bool allSettled);
  void RequestFinish();
  void FindDetached();

  // A new ball of colour slot `slot` at `CellPosition(cell)`, growing in.
  OBall* NewBoardBall(int32_t slot, int32_t cell);
  // A full-size, still ball of the slot at `CellPosition(cell)`, as a restored board shows it.
  OBall* NewRestingBall(int32_t slot, int32_t cell);
  bool Effects() const;
};
