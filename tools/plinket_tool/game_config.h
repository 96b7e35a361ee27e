#pragma once
// The game whose configuration a command uses: "--game-dir DIR" in front of
// the command's arguments, by default the "plinket" folder the build puts
// beside this tool (or this tool's own folder).

// Takes a leading "--game-dir DIR" off the arguments and loads that game's configuration.
void UseGameConfig(int& argc, char**& argv);
