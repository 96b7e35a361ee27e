// The game's side of the dialogs' ball contract.
#include "game/ball_clip.h"

#include "game/ball.h"
#include "game/ball_set.h"
#include "graphics/resource_sets.h"

OClip* CloneRestingBall(size_t colour) {
  if (colour >= BallSet.size() || !BallSet[colour]) return nullptr;
  auto* ball = static_cast<OBall*>(BallSet[colour]->Clone());
  if (ball) ball->ballState = Resting;
  return ball;
}
