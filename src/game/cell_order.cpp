/*
 * Makes random cell orders: a shuffled queue of the first cells, or a board's occupied cells
 * shuffled within their rows. Swap counts are fixed, so how many random numbers a row shuffle
 * draws does not depend on the balls.
 */
#include "game/cell_order.h"

#include <algorithm>
#include <utility>

#include "base/random.h"

namespace {

// The cells of each row, -1 for an empty one, rows in the given order; each
// row's 17 entries are shuffled by 34 swaps before the empty entries go.
std::vector<int32_t> RowShuffledCells(const BoardView& board, bool bottomFirst) {
  std::vector<int32_t> entries(CellCount);
  for (int i = 0; i < CellCount; ++i) {
    // Bottom first, i = 0 gives cell 271 and i = 17 gives 254, so each block of 17 entries is
    // still one row.
    const int index = bottomFirst ? CellCount - 1 - i : i;
    entries[i] = board.Occupied(index) ? index : -1;
  }
  for (int row = 0; row < BoardRows; ++row) {
    const int first = row * BoardColumns;
    for (int swap = 0; swap < RowShuffleSwaps; ++swap) {
      const int a = Random31() % BoardColumns;
      const int b = Random31() % BoardColumns;
      std::swap(entries[first + a], entries[first + b]);
    }
  }
  // Removed only after the shuffle, which needs full rows of 17 to find each row's start; the
  // remaining order is kept.
  entries.erase(std::remove(entries.begin(), entries.end(), -1), entries.end());
  return entries;
}

}  // namespace

std::deque<int32_t> ShuffledFillQueue(int32_t count) {
  count = std::clamp<int32_t>(count, 0, CellCount);
  std::deque<int32_t> queue;
  for (int32_t index = 0; index < count; ++index) queue.push_back(index);
  // Returns before the modulo below would divide by zero.
  if (count == 0) return queue;
  for (int swap = 0; swap < FillShuffleSwaps; ++swap) {
    const int32_t a = Random31() % count;
    const int32_t b = Random31() % count;
    std::swap(queue[a], queue[b]);
  }
  return queue;
}

std::deque<int32_t> LossBurstOrder(const BoardView& board) {
  const std::vector<int32_t> cells = RowShuffledCells(board, true);
  return std::deque<int32_t>(cells.begin(), cells.end());
}

std::vector<int32_t> BuildShiftList(const BoardView& board) { return RowShuffledCells(board, false); }
