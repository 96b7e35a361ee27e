/*
 * Finds which ball colours are still in use and takes vanished ones out of play, then helps new
 * balls pick a colour. The slots in play are the first `colourCount` entries of `activeColours`,
 * which the retiring pass keeps packed so that a random draw can index them directly.
 */
#include "game/colours.h"

#include "base/random.h"
#include "game/game_state.h"
#include "game/misses.h"

namespace {

bool IsBallColour(int32_t colour) { return colour >= 0 && colour < BallColours; }

}  // namespace

ColourPresence PresentColours(const BoardView& board, int32_t previewColour) {
  ColourPresence present{};
  for (int32_t colour : board.colour) {
    if (IsBallColour(colour)) present[colour] = true;
  }
  if (IsBallColour(previewColour)) present[previewColour] = true;
  return present;
}

int32_t CheckColours(GameState& state, const ColourPresence& present) {
  // A count above the table (only a damaged saved game could hold one) would
  // read past the last slot.
  if (state.colourCount > ColourCount) state.colourCount = ColourCount;
  int32_t dropped = 0;
  for (int32_t slot = 0; slot < state.colourCount && slot < ColourCount; ++slot) {
    const int32_t colour = state.activeColours[slot];
    if (IsBallColour(colour) && present[colour]) continue;
    // Lowered first, because the allowance, rows and bonus below all depend on the colours that
    // remain: going from 5 to 4 adds 7 - 4 = 3 rows.
    state.colourCount -= 1;
    state.missAllowance = RestartMissAllowance(state.colourCount, state.skill);
    if (state.missAllowance < state.missesLeft) state.missesLeft = state.missAllowance;
    AddRows(state, RowsToAdd(state.colourCount));
    const int32_t bonus = ColourBonus(state.colourCount);
    state.score += bonus;
    state.bonusTotal += bonus;
    // The lowered count now indexes the last used slot: with 2, 5, 3 and slot 0 gone, 3, 5 remain.
    state.activeColours[slot] = state.activeColours[state.colourCount];
    ++dropped;
  }
  return dropped;
}

int32_t ChooseColourSlot(const GameState& state, int32_t slot) {
  if (slot != -1) return slot;
  // With no colour left every draw falls on slot 0 rather than dividing by zero.
  if (state.colourCount < 1) return 0;
  return Random15() % state.colourCount;
}

int32_t SlotColour(const GameState& state, int32_t slot) {
  if (slot < 0 || slot >= ColourCount) slot = 0;
  return state.activeColours[slot];
}

int32_t SlotOfColour(const GameState& state, int32_t colour) {
  for (int32_t slot = 0; slot < state.colourCount && slot < ColourCount; ++slot) {
    if (state.activeColours[slot] == colour) return slot;
  }
  return 0;
}
