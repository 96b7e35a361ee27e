/*
 * Maps the staggered grid to indices and pixels and searches it. Indices run row by row from the
 * top, which lets the row tests scan one plain index range. FloodFill is the shared search and
 * leaves its marks set, so that several fills can add up; its caller clears them, with ClearMarks
 * or, as FindDetached does, in its own scan.
 */
#include "game/board.h"

#include <limits>

namespace {

struct Step {
  int dc;
  int dr;
};

// The visiting order decides the order in which a group bursts.
constexpr std::array<Step, 6> OddRowSteps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, -1}, {1, 1}}};
constexpr std::array<Step, 6> EvenRowSteps{{{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {-1, -1}, {-1, 1}}};

const std::array<Step, 6>& StepsFor(int row) { return (row % 2 != 0) ? OddRowSteps : EvenRowSteps; }

bool InsideGrid(int column, int row) {
  return column >= 0 && column < BoardColumns && row >= 0 && row < BoardRows;
}

}  // namespace

int CellIndex(int column, int row) { return row * BoardColumns + column; }
int CellColumn(int index) { return index % BoardColumns; }
int CellRow(int index) { return index / BoardColumns; }
bool ValidCell(int index) { return index >= 0 && index < CellCount; }

Point CellPosition(int index) {
  const int row = CellRow(index);
  const int shift = (row % 2 != 0) ? HalfCell : 0;
  // Index 20 is column 3 of row 1, an odd row: x = 13 + 96 + 16 = 125, y = 13 + 32 = 45.
  return Point{BoardLeft + CellColumn(index) * CellSize + shift, BoardTop + row * CellSize};
}

CellNeighbours Neighbours(int column, int row) {
  CellNeighbours result;
  for (const Step& step : StepsFor(row)) {
    const int c = column + step.dc;
    const int r = row + step.dr;
    // Cell (0, 0) keeps only its right and lower neighbours, so count ends at 2.
    if (InsideGrid(c, r)) result.index[result.count++] = CellIndex(c, r);
  }
  return result;
}

void FloodFill(BoardView& board, int column, int row, int colour, int32_t& clusterSize,
               std::deque<int32_t>& burstQueue) {
  if (!InsideGrid(column, row)) return;
  const int index = CellIndex(column, row);
  // The mark ends the recursion, as neighbours lead back to each other. A mark left from an
  // earlier fill hides its ball from this one.
  if (!board.Occupied(index) || board.mark[index]) return;
  // Tested before marking, so balls of another colour stay unmarked.
  if (colour != -1 && board.colour[index] != colour) return;
  board.mark[index] = true;
  if (colour != -1) burstQueue.push_back(index);
  ++clusterSize;
  // At most 272 levels deep: every level marks one more ball.
  for (const Step& step : StepsFor(row)) {
    FloodFill(board, column + step.dc, row + step.dr, colour, clusterSize, burstQueue);
  }
}

void ClearMarks(BoardView& board) { board.mark.fill(false); }

void FindDetached(BoardView& board, std::deque<int32_t>& fallQueue) {
  int32_t hanging = 0;
  std::deque<int32_t> unused;
  for (int column = 0; column < BoardColumns; ++column) {
    // Marks add up over the columns, so a group touching row 0 twice is walked once. They must be
    // clear on entry: a stale mark would make a loose ball count as hanging.
    FloodFill(board, column, 0, -1, hanging, unused);
  }
  fallQueue.clear();
  for (int index = CellCount - 1; index >= 0; --index) {
    if (!board.Occupied(index)) continue;
    if (!board.mark[index]) fallQueue.push_back(index);
    // The fill marks occupied cells only, so skipping the empty ones above misses none of its
    // marks.
    board.mark[index] = false;
  }
}

int NearestEmptyCell(const BoardView& board, int x, int y) {
  // 64-bit distances without a starting cap: a point far outside the field
  // still finds its nearest empty cell instead of falling back to cell 0,
  // which may hold a ball.
  int64_t bestDistance = std::numeric_limits<int64_t>::max();
  int bestIndex = -1;
  for (int index = 0; index < CellCount; ++index) {
    if (board.Occupied(index)) continue;
    const Point cell = CellPosition(index);
    // Widened before the subtraction, so that an extreme x cannot overflow an int.
    const int64_t dx = int64_t(cell.x) - x;
    const int64_t dy = int64_t(cell.y) - y;
    const int64_t distance = dx * dx + dy * dy;
    if (distance < bestDistance) {
      bestDistance = distance;
      bestIndex = index;
    }
  }
  return bestIndex;
}

bool DeathRowOccupied(const BoardView& board) {
  for (int index = DeathRowFirst; index < CellCount; ++index) {
    if (board.Occupied(index)) return true;
  }
  return false;
}

bool TopRowEmpty(const BoardView& board) {
  for (int index = 0; index < BoardColumns; ++index) {
    if (board.Occupied(index)) return false;
  }
  return true;
}
