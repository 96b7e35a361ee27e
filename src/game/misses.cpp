/*
 * Ends a series of misses when missesLeft runs out, then starts new rows and sets how long the
 * next series is.
 */
#include "game/misses.h"

#include <algorithm>

#include "game/game_state.h"

int32_t StartingMissAllowance(int32_t skill) { return std::max<int32_t>(1, 6 - 2 * skill); }

int32_t RestartMissAllowance(int32_t colourCount, int32_t skill) {
  return std::max<int32_t>(1, colourCount - 2 * skill);
}

bool CountMiss(GameState& state, uint32_t now) {
  state.missesLeft -= 1;
  if (state.missesLeft > 0) return false;
  AddRows(state, RowsToAdd(state.colourCount));
  state.rowsTriggeredAt = now;
  state.missAllowance -= 1;
  // With 4 colours and skill 1, an allowance of 1 drops to 0 and restarts at 4 - 2 = 2.
  if (state.missAllowance < 1) state.missAllowance = RestartMissAllowance(state.colourCount, state.skill);
  state.missesLeft = state.missAllowance;
  state.afterAction = AfterRows;
  return true;
}
