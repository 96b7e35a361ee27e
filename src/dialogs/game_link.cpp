/*
 * Finds the game through a checked cast of the owner.
 */
#include "dialogs/game_link.h"

#include "dialogs/skinned_window.h"

GameLink* GameOf(const OSkinnedWindow* dialog) {
  return dialog ? dynamic_cast<GameLink*>(dialog->ownerWindow.Get()) : nullptr;
}
