#pragma once
// Small boards for the game tests, written as lists of balls.
#include <initializer_list>

#include "game/board.h"

struct PlacedBall {
  int column;
  int row;
  int colour;
};

inline BoardView BoardWith(std::initializer_list<PlacedBall> balls) {
  BoardView board;
  for (const PlacedBall& ball : balls) board.colour[CellIndex(ball.column, ball.row)] = ball.colour;
  return board;
}

// The first `rows` rows full, colours cycling through `colours` so that groups stay small.
inline BoardView FilledRows(int rows, int colours = 6) {
  BoardView board;
  for (int index = 0; index < rows * BoardColumns; ++index) board.colour[index] = (index * 7 / 3) % colours;
  return board;
}
