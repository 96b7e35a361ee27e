#pragma once
// plinket-scores's command line: what to do and the settings to do it with.
#include <string>
#include <vector>

enum class ServerCommand { Serve, Hide, Unhide, Export, Help, Version };

struct ServerOptions {
  ServerCommand command = ServerCommand::Serve;
  std::string name;                 // hide and unhide: whose results
  std::string listenHost = "127.0.0.1";
  int listenPort = 8740;            // 0: any free port (the log says which)
  std::string database;             // empty: sqlite: in the data folder
  std::string dataFolder;           // empty: the user's data folder
  int resultsPerMinute = 20;        // per address; 0: no limit
  int64_t utcOffsetSeconds = 0;     // the board's clock
};

struct OptionsParse {
  std::string error;                // empty when the line is good
  ServerOptions options;
};

// args without the program name.
OptionsParse ParseServerOptions(const std::vector<std::string>& args);

// HOST:PORT, [IPv6]:PORT; false on anything else.
bool ParseListenAddress(const std::string& text, std::string& host, int& port);

extern const char ServerUsage[];

// $XDG_DATA_HOME/plinket-scores, or ~/.local/share/plinket-scores.
std::string DefaultDataFolder();
// folder and its parents, made when missing (mode 0700 for the last).
bool MakeDataFolder(const std::string& folder, std::string& error);
