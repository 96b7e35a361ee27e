// The dialogs of the game window, each with its size and what it is given.
// They run on the main thread only (from the key-or-button-down handler).
#include "dialogs/open_dialog.h"
#include "game/game_frame.h"

namespace {

constexpr int HelpWidth = 600, HelpHeight = 500;
constexpr int QuitWidth = 340, QuitHeight = 300;
constexpr int RestartWidth = 340, RestartHeight = 300;
constexpr int ResultWidth = 336, ResultHeight = 510;
constexpr int OptionsWidth = 351, OptionsHeight = 530;
constexpr int ScoresWidth = 336, ScoresHeight = 540;

}  // namespace

// Until a dialog's window exists its opener opens nothing and says so.

bool AGameWindow::OpenHelp() { return NoteDialog(GameDialog::Help, false); }

bool AGameWindow::OpenQuitDialog(const char* line1, const char*) { return NoteDialog(GameDialog::Quit, false, line1); }

bool AGameWindow::OpenRestartPrompt() { return NoteDialog(GameDialog::Restart, false); }

bool AGameWindow::OpenResultDialog(int32_t, int32_t, int32_t) { return NoteDialog(GameDialog::Result, false); }

bool AGameWindow::OpenOptions() { return NoteDialog(GameDialog::Options, false); }

bool AGameWindow::OpenBestScores() { return NoteDialog(GameDialog::BestScores, false); }

void AGameWindow::OpenMakerPage() {}
