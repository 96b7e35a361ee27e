/*
 * The player's yes or no goes straight to the game found through GameOf, and is dropped when there
 * is no game.
 */
#include "dialogs/restart_window.h"

#include "dialogs/game_link.h"
#include "dialogs/open_dialog.h"

namespace {

constexpr QuestionButtons Places{65, 205, 200};

}  // namespace

OWndRest::OWndRest(OKillWindowButton* owner) : OQuestionDialog(owner, "START NEW", "GAME ?", Places) {}

void OWndRest::Answer(bool yes) {
  if (GameLink* game = GameOf(this)) game->AnswerRestart(yes);
}

OWndRest* OpenRestartDialog(OKillWindowButton* owner) {
  return OpenDialog<OWndRest>(owner, RestartWidth, RestartHeight);
}
