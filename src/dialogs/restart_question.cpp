/*
 * Asks whether to start a new game and passes the yes or no on to the game found through GameOf;
 * without a game the answer is dropped.
 */
#include "dialogs/restart_question.h"

#include "dialogs/game_link.h"
#include "dialogs/open_dialog.h"

namespace {

constexpr QuestionButtons Places{65, 205, 200};

}  // namespace

OWndRestartQuestion::OWndRestartQuestion(OSkinnedWindow* owner, const WindowSpec& spec) : OQuestionDialog(owner, spec, "START NEW", "GAME ?", Places) {}

void OWndRestartQuestion::Answer(bool yes) {
  if (GameLink* game = GameOf(this)) game->AnswerRestart(yes);
}

OWndRestartQuestion* OpenRestartDialog(OSkinnedWindow* owner) {
  return OpenDialog<OWndRestartQuestion>(owner, "New Game?", RestartWidth, RestartHeight);
}
