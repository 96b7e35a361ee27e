#pragma once
// File names as the game spells them ("Clp\Controls\edit.clp") made into real
// paths: backslashes become '/', and a component that does not exist exactly is
// matched case-insensitively. Relative names are taken from the program's folder.
#include <string>

namespace platform {

// Where an install puts the game's files, relative to its executable's folder
// ("../share/games/plinket" in the Debian games layout); set by the build.
extern const char* const InstalledDataFolder;

// The game's folder (its clp/, wav/ and other files), without a trailing '/':
// the executable's own folder, as in the build tree, or for an installed game
// its data folder, InstalledDataFolder from the executable's.
std::string ProgramFolder();
// The game's folder for an executable in exeFolder (pure file-system lookup):
// exeFolder when it holds clp/, else exeFolder/dataFromExe (its leading "../"
// taken as parent folders) when that holds clp/, else exeFolder.
std::string GameFolderFor(const std::string& exeFolder, const std::string& dataFromExe);
// Tests and tools point the program's folder elsewhere; an empty string restores it.
void SetProgramFolder(const std::string& folder);

// Resolves a game file name against the program's folder (absolute names stand as
// they are). Returns the best path found; when nothing matches, the name with '/'.
std::string ResolvePath(const std::string& name);

// Resolves one name against a given base folder (pure file-system lookup).
std::string ResolvePathIn(const std::string& base, const std::string& name);

}  // namespace platform
