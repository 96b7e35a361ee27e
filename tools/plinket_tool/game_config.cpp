/*
 * Settles the program folder first, then reloads the configuration against it.
 */
#include "game_config.h"

#include <sys/stat.h>

#include <cstring>
#include <string>

#include "base/config.h"
#include "platform/paths.h"

void UseGameConfig(int& argc, char**& argv) {
  std::string gameDir = platform::ProgramFolder() + "/plinket";
  struct stat st;
  if (::stat(gameDir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    gameDir = platform::ProgramFolder();
  if (argc >= 3 && std::strcmp(argv[1], "--game-dir") == 0) {
    gameDir = argv[2];
    // The command name takes DIR's slot, so argv[0] still holds it once argv moves up by two.
    argv[2] = argv[0];
    argv += 2;
    argc -= 2;
  }
  platform::SetProgramFolder(gameDir);
  ReloadConfig();
}
