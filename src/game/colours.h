#pragma once
// The colours in play: which are still present, dropping the vanished ones with
// their bonus and extra rows, and the colour slot of a new ball.
#include <array>
#include <cstdint>

#include "game/board.h"

struct GameState;

// Colour numbers 0..6 (6 is the grey reserve ball).
constexpr int BallColours = 7;
using ColourPresence = std::array<bool, BallColours>;

// Colours shown by a board ball or by the preview ball (previewColour -1: none).
ColourPresence PresentColours(const BoardView& board, int32_t previewColour);

// One pass over the slots in use (`CheckColours`): each absent colour leaves
// play, with its bonus added to `score` and `bonusTotal`, the allowance lowered
// to the new colour count and a row addition of 7 - `colourCount` rows; its slot
// takes the last slot's colour, which this pass does not test again. Returns the
// number of colours dropped (the caller redraws the score when it is not 0).
int32_t CheckColours(GameState& state, const ColourPresence& present);

// Slot -1 becomes a uniform random slot among the colours in play (15-bit draw).
int32_t ChooseColourSlot(const GameState& state, int32_t slot);

// Colour number of a slot; slot 0's for a slot outside the table.
int32_t SlotColour(const GameState& state, int32_t slot);

// The first slot in play holding the colour, or 0 when none does.
int32_t SlotOfColour(const GameState& state, int32_t colour);
