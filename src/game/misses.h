#pragma once
// How many misses the player may make before new rows come.
#include <cstdint>

struct GameState;

// 6, 4 and 2 for Novice, Expert and Master (never below 1).
int32_t StartingMissAllowance(int32_t skill);

// The allowance after a series with allowance 1, and after a colour is dropped:
// colourCount - 2 x skill, at least 1.
int32_t RestartMissAllowance(int32_t colourCount, int32_t skill);

// Counts one miss at time now. When it ends the series, starts the row addition
// (`AddRows`, `rowsTriggeredAt`, `afterAction` = 2), shrinks the allowance by one
// (restarting it below 1) and refills `missesLeft`; returns true then.
bool CountMiss(GameState& state, uint32_t now);
