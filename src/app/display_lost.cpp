#include "app/display_lost.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <mutex>

#include "app/settings_file.h"
#include "app/start_up_error.h"
#include "engine/window.h"
#include "game/game_window.h"
#include "platform/display_loss.h"

DisplayLossScope::DisplayLossScope() { platform::SetDisplayLostHandler(KeepOnDisplayLoss); }

DisplayLossScope::~DisplayLossScope() { platform::SetDisplayLostHandler(nullptr); }

int KeepOnDisplayLoss() {
  std::unique_lock<std::recursive_timed_mutex> lock(EngineLock(), std::defer_lock);
  // The frame clock may hold the lock while it waits for this thread, which made
  // the failed display call; it cannot move on, so its game stands still either way.
  const bool locked = lock.try_lock_for(std::chrono::seconds(2));
  for (OWindow* w : LiveWindows()) {
    auto* game = dynamic_cast<OGameWindow*>(w);
    // A window replaced by a new game saved its own on the way out; one not yet
    // opened holds no game.
    if (game && game->Started() && !game->openFailed && !game->game.state.finishRequested) game->game.Save();
  }
  SaveSettings();
  const char* display = std::getenv("DISPLAY");
  std::fprintf(stderr, "plinket: the display went away (DISPLAY=%s); the game and the settings were saved%s\n",
               display && *display ? display : "unset", locked ? "" : " as they stood");
  return ExitDisplayLost;
}
