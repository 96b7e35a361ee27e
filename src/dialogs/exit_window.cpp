/*
 * Adds a games page button to the yes/no question and passes a yes on to the game. A click on that
 * button only posts the work, which OnWakeUp then runs; other commands go to OQuestionDialog.
 */
#include "dialogs/exit_window.h"

#include <utility>

#include "base/games_page.h"
#include "controls/button.h"
#include "controls/control.h"
#include "dialogs/game_link.h"
#include "dialogs/open_dialog.h"

namespace {

constexpr QuestionButtons Places{30, 214, 196};
constexpr double WebX = 124;

}  // namespace

OWndExit::OWndExit(OSkinnedWindow* owner, const WindowSpec& spec, std::string firstLine, std::string secondLine)
    : OQuestionDialog(owner, spec, std::move(firstLine), std::move(secondLine), Places) {}

void OWndExit::AddButtons() { webButton = AddDialogButton(this, GamesPageButton, WebX, Places.y, GamesPageTag); }

void OWndExit::OnWakeUp() { pendingAction.RunPending(); }

void OWndExit::OnCommand(OControl* control, int code) {
  // webButton is null when its prototype was missing, so a null control must not count as a match.
  if (code == OControl::NotifyClicked && control && control == webButton) {
    pendingAction.Post(this, [] { OpenGamesPage(); });
    return;
  }
  OQuestionDialog::OnCommand(control, code);
}

void OWndExit::Answer(bool yes) {
  // A no, or an owner that is no game, does nothing here.
  if (GameLink* game = GameOf(this); yes && game) game->ConfirmQuit();
}

OWndExit* OpenExitDialog(OSkinnedWindow* owner, const std::string& firstLine, const std::string& secondLine) {
  return OpenDialog<OWndExit>(owner, "Quit Plinket?", ExitWidth, ExitHeight, firstLine, secondLine);
}
