#pragma once
// File names as the game spells them ("Clp\Controls\edit.clp") made into real
// paths: backslashes become '/', and a component that does not exist exactly is
// matched case-insensitively. Relative names are taken from the program's folder.
#include <string>

namespace platform {

// Folder of the running executable, without a trailing '/'.
std::string ProgramFolder();
// Tests and tools point the program's folder elsewhere; an empty string restores it.
void SetProgramFolder(const std::string& folder);

// Resolves a game file name against the program's folder (absolute names stand as
// they are). Returns the best path found; when nothing matches, the name with '/'.
std::string ResolvePath(const std::string& name);

// Resolves one name against a given base folder (pure file-system lookup).
std::string ResolvePathIn(const std::string& base, const std::string& name);

}  // namespace platform
