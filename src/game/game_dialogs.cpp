// The dialogs of the game window, each with its size and what it is given.
// They run on the main thread only (from the key-or-button-down handler).
#include <string>

#include "base/games_page.h"
#include "dialogs/exit_window.h"
#include "dialogs/help_window.h"
#include "dialogs/options_dialog.h"
#include "dialogs/restart_question.h"
#include "dialogs/result_dialog.h"
#include "dialogs/scores_dialog.h"
#include "game/game_frame.h"

// Each opener refuses while a dialog stands over the window, at the moment it
// would open: a deferred one too, whatever opened meanwhile.
bool AGameFrame::DialogOpen() const { return OwnedWindow(this) != nullptr; }

bool AGameFrame::OpenHelp() { return !DialogOpen() && NoteDialog(GameDialog::Help, OpenHelpDialog(this)); }

bool AGameFrame::OpenQuitDialog(const char* line1, const char* line2) {
  return !DialogOpen() && NoteDialog(GameDialog::Quit, OpenExitDialog(this, line1, line2), line1);
}

bool AGameFrame::OpenRestartPrompt() {
  return !DialogOpen() && NoteDialog(GameDialog::Restart, OpenRestartDialog(this));
}

bool AGameFrame::OpenResultDialog(int32_t finalScore, int32_t bonus, int32_t skillNumber) {
  return !DialogOpen() && NoteDialog(GameDialog::Result, OWndResult::OpenOver(this, finalScore, bonus, skillNumber));
}

bool AGameFrame::OpenOptions() {
  return !DialogOpen() && NoteDialog(GameDialog::Options, OWndOptions::OpenOver(this));
}

bool AGameFrame::OpenBestScores() {
  return !DialogOpen() && NoteDialog(GameDialog::BestScores, OWndScores::OpenOver(this, std::to_string(ChosenSkill() + 1)));
}

void AGameFrame::OpenMakerPage() { OpenGamesPage(); }
