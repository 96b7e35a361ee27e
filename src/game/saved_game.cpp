#include "game/saved_game.h"

#include <algorithm>

#include "persist/scores_table.h"

namespace {

constexpr int32_t MaxSkill = 2;
constexpr int32_t MaxColour = ColourCount - 1;  // colour numbers and slots run 0..5
// The most the nine score digits show. A file claiming more is damaged, and a
// score near the 32-bit limit would overflow with the next burst.
constexpr int32_t MaxSavedScore = 999999999;

void Append(int32_t value, std::string& text) {
  text += std::to_string(value);
  text += '\t';
}

// The tokens of a text split at TABs; past the end every token is empty.
class TokenReader {
 public:
  explicit TokenReader(const std::string& text) : text(text) {}

  // Sets value from the next token unless that token is empty.
  void Next(int32_t& value) {
    if (position > text.size()) return;
    const size_t tab = std::min(text.find('\t', position), text.size());
    const size_t begin = position;
    position = tab + 1;
    if (tab > begin) value = ParseLeadingInt(text.substr(begin, tab - begin));
  }

 private:
  const std::string& text;
  size_t position = 0;
};

bool InRange(int32_t value, int32_t low, int32_t high) { return value >= low && value <= high; }

// A ball's slot must name a colour in play; 0 is also what the save writes for "no ball".
bool SlotInPlay(int32_t slot, int32_t colourCount) { return slot == 0 || slot < colourCount; }

}  // namespace

std::string SaveFileName(int32_t slot) { return "save" + std::to_string(slot) + ".dat"; }

std::string SavedGameText(const SavedGame& game) {
  std::string text;
  Append(game.skill, text);
  Append(game.score, text);
  Append(game.colourCount, text);
  Append(game.missAllowance, text);
  Append(game.missesLeft, text);
  for (int32_t slot = 0; slot < game.colourCount && slot < ColourCount; ++slot) Append(game.colours[slot], text);
  for (int32_t cell : game.cells) Append(cell, text);
  Append(game.launcherSlot, text);
  Append(game.previewSlot, text);
  Append(game.gameStarted ? 1 : 0, text);
  return text;
}

bool ReadSavedGameText(const std::string& text, SavedGame& game) {
  if (text.empty()) return false;
  TokenReader tokens(text);

  tokens.Next(game.skill);
  if (!InRange(game.skill, 0, MaxSkill)) game.skill = 0;
  tokens.Next(game.score);
  if (game.score < 0) game.score = 0;
  if (game.score > MaxSavedScore) game.score = MaxSavedScore;
  tokens.Next(game.colourCount);
  if (!InRange(game.colourCount, 0, MaxColour)) game.colourCount = ColourCount;
  tokens.Next(game.missAllowance);
  game.missAllowance = std::max(1, std::min(game.missAllowance, game.colourCount - 2 * game.skill));
  tokens.Next(game.missesLeft);
  if (game.missesLeft < 1 || game.missesLeft >= game.missAllowance) game.missesLeft = game.missAllowance;

  for (int32_t slot = 0; slot < game.colourCount; ++slot) {
    int32_t colour = game.colours[size_t(slot > 0 ? slot - 1 : 0)];
    tokens.Next(colour);
    if (!InRange(colour, 0, MaxColour)) return false;
    game.colours[size_t(slot)] = colour;
  }
  for (int32_t i = 0; i < CellCount; ++i) {
    int32_t slot = game.cells[size_t(i > 0 ? i - 1 : 0)];
    tokens.Next(slot);
    if (!InRange(slot, EmptyCell, MaxColour) || slot >= game.colourCount) return false;
    game.cells[size_t(i)] = slot;
  }
  for (int32_t* slot : {&game.launcherSlot, &game.previewSlot}) {
    tokens.Next(*slot);
    if (!InRange(*slot, 0, MaxColour)) *slot = 0;
    if (!SlotInPlay(*slot, game.colourCount)) return false;
  }
  int32_t started = game.gameStarted ? 1 : 0;
  tokens.Next(started);
  game.gameStarted = started != 0;
  return true;
}
