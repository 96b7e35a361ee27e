#pragma once
// What the player is told when the game cannot start: a message box, and a
// line on standard error that says where the game looked and why it failed.
#include <string>

// Exit codes of the entry function.
constexpr int ExitClipFailed = 1;
constexpr int ExitWindowFailed = 2;
// The display went away while the program ran (the game and settings were saved first).
constexpr int ExitDisplayLost = 3;

// A clip file that could not be read: "Could not read clip: <name>" under the
// caption "ERROR".
void ReportClipError(const std::string& fileName);
// A window whose scene could not be built: "Could not read clip" under an
// empty caption. `what` names the window for the standard-error line.
void ReportOpenFailure(const std::string& what);

// Why the clip file of that name cannot be loaded now, as the loader sees it:
// the path it resolves to and the reason ("no such file", the parser's word).
struct ClipFailure {
  std::string path;
  std::string reason;
};
ClipFailure DiagnoseClipFile(const std::string& fileName);
