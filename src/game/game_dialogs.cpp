// The dialogs of the game window, each with its size and what it is given.
// They run on the main thread only (from the key-or-button-down handler).
#include "base/games_page.h"
#include "dialogs/exit_window.h"
#include "dialogs/help_window.h"
#include "dialogs/restart_window.h"
#include "game/game_frame.h"

bool AGameWindow::OpenHelp() { return NoteDialog(GameDialog::Help, OpenHelpDialog(this)); }

bool AGameWindow::OpenQuitDialog(const char* line1, const char* line2) {
  return NoteDialog(GameDialog::Quit, OpenExitDialog(this, line1, line2), line1);
}

bool AGameWindow::OpenRestartPrompt() { return NoteDialog(GameDialog::Restart, OpenRestartDialog(this)); }

// The result, options and best-scores dialogs open nothing until their windows
// exist; each then opens with one call:
//   result:      OpenDialog<OWndResult>(this, 336, 510, finalScore, bonus, skillNumber)
//   options:     OpenDialog<OWndOptions>(this, 351, 530)
//   best scores: OpenDialog<OWndScores>(this, 336, 540, std::to_string(skill + 1))

bool AGameWindow::OpenResultDialog(int32_t, int32_t, int32_t) { return NoteDialog(GameDialog::Result, nullptr); }

bool AGameWindow::OpenOptions() { return NoteDialog(GameDialog::Options, nullptr); }

bool AGameWindow::OpenBestScores() { return NoteDialog(GameDialog::BestScores, nullptr); }

void AGameWindow::OpenMakerPage() { OpenGamesPage(); }
