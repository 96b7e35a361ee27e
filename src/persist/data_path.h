#pragma once
// Where the game keeps its data files ("table.dat", "state0.dat", "save0.dat").
// The program's folder may be a build tree or a read-only install, where a
// rebuild or an upgrade would lose the player's scores, so bare names go to the
// per-user data folder: $XDG_DATA_HOME/plinket, by default ~/.local/share/plinket.
#include <string>

// The per-user data folder, without a trailing '/'. It may not exist yet.
std::string DataFolder();

// Makes folder the data folder for the rest of the run (the player chose it at
// start-up); an empty one goes back to the usual folder. A relative folder
// stands from the working folder of the call.
void SetDataFolder(const std::string& folder);

// A bare file name placed in the data folder. A name that already holds a
// folder ('/', '\' or ':') stands as it is; a name shorter than 2 characters
// gives an empty path.
std::string DataFilePath(const std::string& name);

// Creates the data folder and its missing parents (mode 0700); true when it exists afterwards.
bool CreateDataFolder();
