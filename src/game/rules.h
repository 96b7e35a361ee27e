#pragma once
// The rules at the game's turning points, as far as they are plain state: what
// a landing leads to, the start of the losing sequence, and what the detached
// balls and an empty top row mean. Sounds, animations and displays stay with the
// game window, which calls these and then does the rest.
#include <cstdint>

#include "game/board.h"
#include "game/game_state.h"

enum class LandingOutcome { Burst, Miss, Loss };

// The cluster test for the ball just stored in cell (its colour is in the view),
// at time now. Burst: `burstQueue` holds the group, landed ball first;
// `afterAction` = 1 and `busy` are set (the caller restarts the run with
// `AddScore(0)`, tags the queued balls `Burst` and runs `CheckColours`). Miss:
// counted by `CountMiss`. Loss: a miss that leaves a ball in the bottom row, not
// counted (the caller runs `StartLoss` and sets `busy`). No mark stays set.
LandingOutcome ResolveLanding(GameState& state, BoardView& board, int32_t cell, uint32_t now);

// The state half of `StartLoss`: the game-over count starts, every ball is
// queued to pop bottom row first, and the burst interval doubles so the first
// pop waits.
void BeginLoss(GameState& state, const BoardView& board);

struct DetachResult {
  int32_t removalKind = RemovalNone;  // to give every ball queued in `fallQueue`
  bool boardCleared = false;          // the win: bonus added and `gameOverShown` set
};

// `FindDetached` with its rule half: fills `fallQueue`; after a burst the
// detached balls fall as an avalanche, after new rows they score nothing; an
// empty top row wins the game (60000 to `score` and `bonusTotal`) unless the end
// is already signalled or new balls are still waiting. On a win the caller
// redraws the score, plays the win sound and wakes the window.
DetachResult DetachBalls(GameState& state, BoardView& board);
