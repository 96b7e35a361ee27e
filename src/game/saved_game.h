#pragma once
// The text of a saved game ("save<slot>.dat"): decimal numbers, each followed
// by one TAB, in this order: skill, score, colour count, miss allowance,
// misses left; the colour number of each slot in play; for each of the 272
// cells -1 (empty) or the colour slot of its ball; the launcher ball's slot,
// the preview ball's slot, and whether the game had started (0 or 1).
#include <array>
#include <cstdint>
#include <string>

#include "game/board.h"
#include "game/scoring.h"

// A saved game as plain values. Slots index `colours`; only the first
// `colourCount` slots are in play.
struct SavedGame {
  int32_t skill = 0;
  int32_t score = 0;
  int32_t colourCount = ColourCount;
  int32_t missAllowance = 1;
  int32_t missesLeft = 1;
  std::array<int32_t, ColourCount> colours{{0, 1, 2, 3, 4, 5}};
  std::array<int32_t, CellCount> cells;
  int32_t launcherSlot = 0;  // 0 also when there was no launcher ball
  int32_t previewSlot = 0;   // 0 also when there was no preview ball
  bool gameStarted = false;  // false: saved while the first rows were still coming in

  SavedGame() { cells.fill(EmptyCell); }
};

// "save%d.dat" of the slot, before `DataFilePath`.
std::string SaveFileName(int32_t slot);

std::string SavedGameText(const SavedGame& game);

// Reads a stored text over game, whose values stand for the empty tokens: an
// empty or missing token keeps the value (in the lists, takes the previous
// entry's). Repairs what a damaged file may hold: a skill outside 0..2 becomes
// 0; a negative score 0, and one above 999999999 (more than the display
// holds) 999999999; a colour count outside 0..6 six; the allowance is cut to
// colourCount - 2 x skill (at least 1); misses left outside 1..allowance-1
// become the allowance; a launcher or preview slot outside 0..5 becomes 0.
// Refuses (false) an empty text, a slot colour outside 0..5, a cell outside
// -1..5, and any cell, launcher or preview slot beyond the colours in play
// (such a slot names no colour). game is left partly read after a refusal.
bool ReadSavedGameText(const std::string& text, SavedGame& game);
