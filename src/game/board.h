#pragma once
// The board grid and its searches, as pure functions over a `BoardView`: the
// game keeps its `cells` as balls and hands the searches a view of their colours.
#include <array>
#include <cstdint>
#include <deque>

#include "game/point.h"

constexpr int BoardColumns = 17;
constexpr int BoardRows = 16;
constexpr int CellSize = 32;
constexpr int HalfCell = 16;
constexpr int BoardLeft = 13;
constexpr int BoardTop = 13;
constexpr int BoardRight = 577;
constexpr int BoardBottom = 500;
constexpr int StartRows = 9;

constexpr int CellCount = BoardColumns * BoardRows;
constexpr int DeathRow = BoardRows - 1;
constexpr int DeathRowFirst = DeathRow * BoardColumns;  // 255
constexpr int EmptyCell = -1;

// Per cell: the colour number of its ball or `EmptyCell`, and the visited flag of
// the searches (the balls' `mark`). No search leaves a mark set.
struct BoardView {
  std::array<int32_t, CellCount> colour;
  std::array<bool, CellCount> mark;

  BoardView() {
    colour.fill(EmptyCell);
    mark.fill(false);
  }
  bool Occupied(int index) const { return colour[index] != EmptyCell; }
};

// Neighbours of a cell, in the order `FloodFill` visits them.
struct CellNeighbours {
  std::array<int, 6> index{};
  int count = 0;
};

int CellIndex(int column, int row);
int CellColumn(int index);
int CellRow(int index);
// False for indices outside 0..271 (saved games and tests hand in any number).
bool ValidCell(int index);

// Top-left corner of the ball resting in the cell; odd rows sit half a cell right.
Point CellPosition(int index);

// Right, left, below, above, then the two diagonals: the column to the right in
// an odd row, to the left in an even row. Cells outside the grid are left out.
CellNeighbours Neighbours(int column, int row);

// Depth-first fill from (column, row): follows balls of `colour`, or every ball
// when colour is -1. Marks each visited ball and counts it into clusterSize; with
// a colour, also appends its index to burstQueue in visiting order.
void FloodFill(BoardView& board, int column, int row, int colour, int32_t& clusterSize,
               std::deque<int32_t>& burstQueue);

void ClearMarks(BoardView& board);

// Replaces fallQueue with every ball that hangs from no ball of row 0, from
// index 271 down, and leaves no mark set. Tagging the balls and the
// cleared-board test are the caller's (they need the game's state).
void FindDetached(BoardView& board, std::deque<int32_t>& fallQueue);

// The empty cell whose position is nearest to (x, y); the lower index wins a
// tie. Returns -1 only when no cell is empty.
int NearestEmptyCell(const BoardView& board, int x, int y);

// Any ball in the bottom row (cells 255..271).
bool DeathRowOccupied(const BoardView& board);
// No ball in row 0 (cells 0..16).
bool TopRowEmpty(const BoardView& board);
