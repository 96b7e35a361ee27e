#pragma once
// Points of removed balls and the bonuses. The display half of `AddScore`
// (redrawing the digits) is the game window's; this is the arithmetic.
#include <array>
#include <cstdint>

#include "base/skill_names.h"

// How a removed ball scores (a ball's `removalKind`), and the redraw-only kind.
enum RemovalKind : int32_t { ScoreRedraw = -1, RemovalNone = 0, Burst = 1, Avalanche = 2 };

constexpr int BurstMinimum = 3;
constexpr int BurstBasePoints = 10;
constexpr int AvalancheBasePoints = 100;
constexpr int ColourBonusStep = 10000;
constexpr int ClearedBoardBonus = 60000;
constexpr int ColourCount = 6;  // colours at the start of a game

// Number of the next ball to be removed in the current scoring run; one counter
// for the whole process, 1 at start.
extern int32_t burstCounter;

// Points of the n-th ball (n from 1) of a run: 10, 10, 10, 20, 20, 20, 30, ...
int32_t BurstPoints(int32_t n);
// Ten times the burst points: 100, 100, 100, 200, ...
int32_t AvalanchePoints(int32_t n);

// The score change of `AddScore(kind)` with the run counter `counter`: kinds
// `Burst` and `Avalanche` return the ball's points and advance the counter;
// `RemovalNone` restarts the run (counter 1) and returns 0; `ScoreRedraw` and
// any other kind change nothing. The caller adds the result to `score` and
// redraws the score for every kind but `RemovalNone`.
int32_t AddScorePoints(int32_t kind, int32_t& counter);

// Points of a whole run of n balls of one kind scored from counter 1.
int32_t RunPoints(int32_t kind, int32_t n);

// Bonus for a colour vanishing, given the colours left afterwards.
int32_t ColourBonus(int32_t coloursLeft);

