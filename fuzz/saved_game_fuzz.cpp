// save0.dat lies in the player's folder: whatever text it deciphers to, a read
// that succeeds must give a game whose every slot names a colour in play, and
// that game must store and read back unchanged.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "game/saved_game.h"

namespace {

bool InPlay(int32_t slot, int32_t colourCount) { return slot >= 0 && (slot == 0 || slot < colourCount); }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  SavedGame game;
  if (!ReadSavedGameText(std::string(reinterpret_cast<const char*>(data), size), game)) return 0;
  if (game.skill < 0 || game.skill > 2 || game.score < 0 || game.score > 999999999) std::abort();
  if (game.colourCount < 0 || game.colourCount > ColourCount) std::abort();
  if (game.missAllowance < 1 || game.missesLeft < 1 || game.missesLeft > game.missAllowance) std::abort();
  for (int32_t slot = 0; slot < game.colourCount; ++slot)
    if (game.colours[size_t(slot)] < 0 || game.colours[size_t(slot)] >= ColourCount) std::abort();
  for (int32_t cell : game.cells)
    if (cell != EmptyCell && (cell < 0 || cell >= game.colourCount)) std::abort();
  if (!InPlay(game.launcherSlot, game.colourCount) || !InPlay(game.previewSlot, game.colourCount)) std::abort();
  SavedGame again;
  if (!ReadSavedGameText(SavedGameText(game), again) || SavedGameText(again) != SavedGameText(game)) std::abort();
  return 0;
}
