#include "app/quit_request.h"

#include <vector>

#include "dialogs/dialog_kit.h"
#include "dialogs/intro_window.h"
#include "engine/screen_switch.h"
#include "engine/window.h"
#include "game/game_window.h"
#include "platform/os.h"

namespace {

// Every window but the two screens is a dialog over the game window: each goes
// as its Cancel would take it, keeping what it holds of the player's.
void CloseDialogs(const OpenScreens& screens) {
  // Links: closing one dialog may take another with it.
  std::vector<WindowLink> dialogs;
  for (OWindow* w : LiveWindows())
    if (w != screens.intro && w != screens.game && !w->Closing()) dialogs.push_back(w);
  for (OWindow* w : dialogs) {
    if (!w) continue;
    if (auto* dialog = dynamic_cast<OSkinnedWindow*>(w))
      dialog->CloseForQuit();
    else
      w->PostClose();
  }
}

}  // namespace

void EndOnQuitRequest(const OpenScreens& screens) {
  EngineLockGuard lock(EngineLock());
  nextScreen = ScreenQuit;
  OGameWindow* game = screens.game;
  if (game && !game->openFailed) {
    CloseDialogs(screens);
    // Nothing more is asked of the player: no question, no dialog waiting to open.
    game->quitRequested = false;
    game->pendingAction = PendingAction::None;
    game->skillToRestore.reset();
    // A finished game is followed by a new one, as the player's next click would
    // do, so the window can close once its first rows are in.
    if (game->game.state.gameOverShown) game->NewGame();
    game->ConfirmQuit();
    game->paused = false;
    game->PostWakeUp();
    return;
  }
  if (screens.intro && !screens.intro->Closing()) {
    // The loop closes it after this message, with the quit.
    AskLoopToClose(screens.intro);
    return;
  }
  platform::PostQuitMessage(0);
}
