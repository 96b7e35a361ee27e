#pragma once
// The program's command line: what the player asked of this run (a window or
// the whole screen, a scale, another folder for the player's files), or text to
// print instead of playing. Pure: nothing here reads the screen or the files.
#include <string>
#include <vector>

// How the game window first shows; Remembered keeps what the settings say.
enum class WindowMode { Remembered, Fullscreen, Windowed };

struct LaunchOptions {
  WindowMode windowMode = WindowMode::Remembered;
  double scale = 0;        // the frame's scale asked for; 0 leaves it to the screen and the settings
  std::string dataFolder;  // the player's files; empty for the usual folder
};

// The least and greatest scale --scale takes: below 1 the frame would not show
// whole, and past 8 no screen of today holds it.
constexpr double MinLaunchScale = 1.0;
constexpr double MaxLaunchScale = 8.0;

// Exit codes of a run that only prints.
constexpr int ExitUsageError = 2;

struct ParsedCommandLine {
  bool play = true;      // false: print and end with exitCode
  int exitCode = 0;
  std::string output;    // for standard output (--help, --version)
  std::string error;     // for standard error (a wrong option), ends with a newline
  LaunchOptions options;
};

// args are the arguments after the program's name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& args);

// "plinket 1.0.0", the version the build was made as.
std::string VersionLine();
