/*
 * Decides what a landing, a loss and a detachment do to the game state. The afterAction that
 * ResolveLanding leaves behind tells DetachBalls how the falling balls score.
 */
#include "game/rules.h"

#include "game/cell_order.h"
#include "game/misses.h"

LandingOutcome ResolveLanding(GameState& state, BoardView& board, int32_t cell, uint32_t now) {
  state.clusterSize = 0;
  state.burstQueue.clear();
  if (ValidCell(cell) && board.Occupied(cell)) {
    FloodFill(board, CellColumn(cell), CellRow(cell), board.colour[cell], state.clusterSize, state.burstQueue);
  }
  ClearMarks(board);
  if (state.clusterSize >= BurstMinimum) {
    state.afterAction = AfterBurst;
    state.busy = true;
    return LandingOutcome::Burst;
  }
  // A group below three may still be queued and must not burst.
  state.burstQueue.clear();
  // Tested before CountMiss, so a losing shot adds no rows.
  if (DeathRowOccupied(board)) return LandingOutcome::Loss;
  CountMiss(state, now);
  return LandingOutcome::Miss;
}

void BeginLoss(GameState& state, const BoardView& board) {
  state.gameOverCount += 1;
  state.burstQueue = LossBurstOrder(board);
  // Each call doubles the interval again, so run this once per loss.
  state.burstInterval *= 2;
  state.burstTimer = state.burstInterval;
}

DetachResult DetachBalls(GameState& state, BoardView& board) {
  DetachResult result;
  FindDetached(board, state.fallQueue);
  if (state.afterAction == AfterBurst) result.removalKind = Avalanche;
  // gameOverShown, set below, keeps the bonus from being added twice.
  if (TopRowEmpty(board) && !state.gameOverShown && state.fillQueue.empty()) {
    state.score += ClearedBoardBonus;
    state.bonusTotal += ClearedBoardBonus;
    state.gameOverShown = true;
    result.boardCleared = true;
  }
  return result;
}
