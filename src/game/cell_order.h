#pragma once
// Shuffled orders in which cells are filled, popped at a loss and shifted down.
#include <cstdint>
#include <deque>
#include <vector>

#include "game/board.h"

constexpr int FillShuffleSwaps = 1000;
constexpr int RowShuffleSwaps = 2 * BoardColumns;  // 34

// Cells 0 .. count - 1 (count capped at 272) after 1000 swaps of two positions
// drawn uniformly (31-bit draws): the order in which new balls grow in.
std::deque<int32_t> ShuffledFillQueue(int32_t count);

// Every occupied cell, bottom row first and in random order within a row: the
// `burstQueue` of the losing sequence.
std::deque<int32_t> LossBurstOrder(const BoardView& board);

// Every occupied cell, top row first and in random order within a row: the
// `shiftList` of one row shift, taken from its end so the bottom row moves first.
std::vector<int32_t> BuildShiftList(const BoardView& board);
