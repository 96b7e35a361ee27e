/*
 * Puts the plain game state back to its starting values and queues the work that the tick later
 * carries out a little at a time. SetUpNewGame leaves the score, timers and fillRunning alone, so
 * it relies on ResetGame having run first. Both keep the skill, from which the miss allowance is
 * worked out.
 */
#include "game/game_state.h"

#include "game/board.h"
#include "game/cell_order.h"
#include "game/misses.h"

void ResetGame(GameState& state) {
  state.gameOverCount = 0;
  state.burstInterval = StartBurstInterval;
  state.fillRunning = true;
  state.swapRunning = false;
  state.burstTimer = 0;
  state.fillTimer = 0;
  state.gameOverShown = false;
  state.previewShown = false;
  state.rowsTriggeredAt = 0;
  state.score = 0;
  state.bonusTotal = 0;
  state.afterAction = AfterNothing;
  state.rowsPending = false;
  state.rowsToShift = 0;
  state.rowsAdded = 0;
  state.shiftList.clear();
  state.burstQueue.clear();
  state.shotPath.clear();
  state.fallQueue.clear();
  state.fillQueue.clear();
  state.fallTimer = 0;
}

void SetUpNewGame(GameState& state) {
  state.busy = true;
  state.colourCount = ColourCount;
  state.missAllowance = StartingMissAllowance(state.skill);
  state.missesLeft = state.missAllowance;
  for (int32_t slot = 0; slot < ColourCount; ++slot) state.activeColours[slot] = slot;
  state.fillQueue = ShuffledFillQueue(StartRows * BoardColumns);
}

void AddRows(GameState& state, int32_t n) {
  state.rowsToShift = n;
  state.rowsAdded = n;
  state.rowsPending = true;
  // Tick runs ShiftStep only while busy is set; rowsToShift is counted down there, while rowsAdded
  // keeps n for the refill.
  state.busy = true;
}

int32_t RowsToAdd(int32_t colourCount) { return ColourCount + 1 - colourCount; }
