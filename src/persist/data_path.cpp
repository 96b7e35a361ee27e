/*
 * Decides which folder holds the data files and turns bare names into paths inside it. A folder
 * set through SetDataFolder wins, then an absolute XDG_DATA_HOME, then the home folder, and last
 * the program's folder. Only the chosen folder is stored; the rest is worked out again on each
 * call.
 */
#include "persist/data_path.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "platform/paths.h"

namespace {

std::string HomeFolder() {
  const char* home = std::getenv("HOME");
  if (home && home[0] == '/') return home;
  if (const passwd* entry = ::getpwuid(::getuid()))
    if (entry->pw_dir && entry->pw_dir[0] == '/') return entry->pw_dir;
  return "";
}

// Set once at start-up, before any thread reads it.
std::string chosenFolder;

bool IsFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

}  // namespace

void SetDataFolder(const std::string& folder) {
  chosenFolder = folder;
  if (!chosenFolder.empty() && chosenFolder[0] != '/') {
    // Given a null buffer, getcwd allocates the string, so it is freed below.
    char* here = ::getcwd(nullptr, 0);
    if (here) {
      chosenFolder = std::string(here) + "/" + chosenFolder;
      std::free(here);
    }
  }
  while (chosenFolder.size() > 1 && chosenFolder.back() == '/') chosenFolder.pop_back();
}

std::string DataFolder() {
  if (!chosenFolder.empty()) return chosenFolder;
  // Relative values of XDG_DATA_HOME are invalid and ignored, as the base directory rules say.
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base;
  if (xdg && xdg[0] == '/') {
    base = xdg;
  } else {
    std::string home = HomeFolder();
    // Without any home the program's folder is the only place left.
    if (home.empty()) return platform::ProgramFolder();
    base = home + "/.local/share";
  }
  while (base.size() > 1 && base.back() == '/') base.pop_back();
  // A base of "/" is dropped to give "/plinket" rather than "//plinket".
  return (base == "/" ? "" : base) + "/plinket";
}

std::string DataFilePath(const std::string& name) {
  if (name.find_first_of("/\\:") != std::string::npos) return name;
  if (name.size() < 2) return "";
  return DataFolder() + "/" + name;
}

bool CreateDataFolder() {
  const std::string folder = DataFolder();
  // The search starts after the leading slash: "/a/b" makes "/a", then "/a/b".
  for (size_t slash = folder.find('/', 1);; slash = folder.find('/', slash + 1)) {
    std::string part = slash == std::string::npos ? folder : folder.substr(0, slash);
    if (::mkdir(part.c_str(), 0700) != 0 && errno != EEXIST) return false;
    if (slash == std::string::npos) break;
  }
  // EEXIST also comes back when a plain file has the name, so the result is checked here.
  return IsFolder(folder);
}
