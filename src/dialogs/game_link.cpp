#include "dialogs/game_link.h"

#include "dialogs/kill_window_button.h"

GameLink* GameOf(const OKillWindowButton* dialog) {
  return dialog ? dynamic_cast<GameLink*>(dialog->ownerWindow.Get()) : nullptr;
}
