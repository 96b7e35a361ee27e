/*
 * Holds the game's basic handling of its balls: a colour snapshot of the board, the release of
 * every ball held, and the making of a ball that grows in.
 */
#include "game/game.h"

#include "base/settings.h"
#include "engine/window.h"
#include "game/ball.h"
#include "game/ball_set.h"
#include "game/colours.h"
#include "graphics/resource_sets.h"

AGame::AGame(GameHost& gameHost) : host(gameHost) {}

AGame::~AGame() = default;

BoardView AGame::View() const {
  BoardView view;
  for (int i = 0; i < CellCount; ++i)
    if (cells[size_t(i)]) view.colour[size_t(i)] = cells[size_t(i)]->colour;
  return view;
}

bool AGame::Effects() const { return Settings.effects; }

void AGame::ReleaseBalls() {
  for (OBall*& ball : cells) {
    Release(ball);
    ball = nullptr;
  }
  Release(currentBall);
  Release(nextBall);
  currentBall = nextBall = nullptr;
}

// Does not touch `cells`: the caller stores the result, which is null when the clone fails.
OBall* AGame::NewBoardBall(int32_t slot, int32_t cell) {
  OBall* prototype = BallSet[size_t(SlotColour(state, slot))];
  OBall* ball = OBall::CloneFor(prototype, host.SceneWindow());
  if (!ball) return nullptr;
  const Point p = CellPosition(cell);
  ball->SetPosition(p.x, p.y, 0);
  ball->StartAppear();
  host.SceneWindow()->Add(ball);
  return ball;
}
