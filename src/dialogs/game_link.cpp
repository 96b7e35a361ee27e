#include "dialogs/game_link.h"

#include "dialogs/kill_window_button.h"

GameLink* GameOf(const OKillWindowButton* dialog) {
  if (!dialog || !IsLiveWindow(dialog->ownerWindow)) return nullptr;
  return dynamic_cast<GameLink*>(dialog->ownerWindow);
}
