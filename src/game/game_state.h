#pragma once
// The game's plain state: every member of the board, shot, rules and tick that
// is not a ball or a window object. The game component keeps one of these next
// to its `cells`, `currentBall` and `nextBall`; the pure rules read and write it.
#include <array>
#include <cstdint>
#include <deque>
#include <vector>

#include "game/point.h"
#include "game/scoring.h"

// What the last landing started (`afterAction`).
enum AfterAction : int32_t { AfterNothing = 0, AfterBurst = 1, AfterRows = 2 };

constexpr int StartBurstInterval = 15;

struct GameState {
  // Board. Slot k of `activeColours` holds the colour number of its prototype:
  // a new ball of slot k is a clone of `BallSet[activeColours[k]]`.
  int32_t colourCount = ColourCount;
  std::array<int32_t, ColourCount> activeColours{{0, 1, 2, 3, 4, 5}};
  int32_t clusterSize = 0;
  std::deque<int32_t> burstQueue;
  std::deque<int32_t> fallQueue;

  // Shot.
  std::deque<Point> shotPath;
  int32_t targetCell = 0;

  // Rules.
  int32_t score = 0;
  int32_t bonusTotal = 0;
  int32_t skill = 0;
  int32_t missAllowance = 6;
  int32_t missesLeft = 6;
  bool rowsPending = false;
  int32_t rowsToShift = 0;
  int32_t rowsAdded = 0;
  uint32_t rowsTriggeredAt = 0;
  int32_t afterAction = AfterNothing;
  bool busy = false;
  int32_t gameOverCount = 0;
  bool gameOverShown = false;
  int32_t burstInterval = StartBurstInterval;
  std::deque<int32_t> fillQueue;

  // Tick.
  int32_t burstTimer = 0;
  int32_t fillTimer = 0;
  int32_t fallTimer = 0;
  uint32_t lastBlinkTime = 0;
  int32_t lastShiftRowY = 0;
  bool swapRunning = false;
  bool previewShown = false;
  bool fillRunning = false;
  bool finishRequested = false;
  std::vector<int32_t> shiftList;  // taken from its end
};

// The state half of `ResetGame`: the caller releases the balls, empties `cells`,
// nulls `currentBall` and `nextBall` and clears the frame's flags.
void ResetGame(GameState& state);

// The state half of `SetUpNewGame`: six colours, the skill's miss allowance and
// the first 153 cells queued for filling in shuffled order. The caller empties `cells`.
void SetUpNewGame(GameState& state);

// Starts a row addition of n rows; the tick carries it out.
void AddRows(GameState& state, int32_t n);

// Rows a row addition brings: 1 with six colours in play ... 6 with one.
int32_t RowsToAdd(int32_t colourCount);
