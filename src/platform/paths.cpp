/*
 * Turns the game's file names into real paths, one component at a time, under a base folder.
 * ResolvePath takes that base from ProgramFolder, which prefers the override and otherwise a
 * folder worked out once from the executable's location. The override is shared static state with
 * no lock, so set it before other threads resolve names.
 */
#include "platform/paths.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <vector>

#ifndef PLINKET_DATA_FROM_BINDIR
#define PLINKET_DATA_FROM_BINDIR "../share/plinket"
#endif

namespace platform {

const char* const InstalledDataFolder = PLINKET_DATA_FROM_BINDIR;

namespace {

std::string& FolderOverride() {
  static std::string folder;
  return folder;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0;
}

// The entry of dir whose name equals component ignoring case, or "" when none.
std::string FindCaseless(const std::string& dir, const std::string& component) {
  // An absolute name starts from an empty path, so its first component is looked up in the root.
  DIR* d = ::opendir(dir.empty() ? "/" : dir.c_str());
  if (!d) return "";
  std::string found;
  while (dirent* e = ::readdir(d)) {
    if (::strcasecmp(e->d_name, component.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

bool IsFolder(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string ExecutableFolder() {
  char buf[PATH_MAX];
  // readlink writes no terminator, so the string is built from the returned length.
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return ".";
  std::string exe(buf, static_cast<size_t>(n));
  size_t slash = exe.rfind('/');
  return slash == std::string::npos || slash == 0 ? std::string(slash == 0 ? "/" : ".")
                                                  : exe.substr(0, slash);
}

}  // namespace

std::string GameFolderFor(const std::string& exeFolder, const std::string& dataFromExe) {
  if (IsFolder(exeFolder + "/clp")) return exeFolder;
  std::string base = exeFolder;
  std::string rest = dataFromExe;
  // With "/usr/games" and "../share/games/plinket", base becomes "/usr" and the result
  // "/usr/share/games/plinket". The parents are cut from the text, without following links.
  while (rest.compare(0, 3, "../") == 0) {
    const size_t slash = base.rfind('/');
    if (slash == std::string::npos) return exeFolder;
    base.erase(slash);
    rest.erase(0, 3);
  }
  if (rest.empty() || rest == "." || rest[0] == '/') return exeFolder;
  const std::string installed = base + "/" + rest;
  return IsFolder(installed + "/clp") ? installed : exeFolder;
}

std::string ProgramFolder() {
  // Tested before the cached folder on each call, so an override can be set or cleared at any
  // time.
  if (!FolderOverride().empty()) return FolderOverride();
  // The executable does not move while it runs.
  static const std::string folder = GameFolderFor(ExecutableFolder(), InstalledDataFolder);
  return folder;
}

void SetProgramFolder(const std::string& folder) { FolderOverride() = folder; }

std::string ResolvePathIn(const std::string& base, const std::string& name) {
  std::string unix = name;
  for (char& c : unix)
    if (c == '\\') c = '/';
  if (unix.empty()) return base;

  std::string path = unix[0] == '/' ? "" : base;
  std::vector<std::string> parts;
  size_t start = 0;
  // Empty components are skipped: "a//b/" gives "a" and "b".
  while (start <= unix.size()) {
    size_t slash = unix.find('/', start);
    if (slash == std::string::npos) slash = unix.size();
    if (slash > start) parts.push_back(unix.substr(start, slash - start));
    start = slash + 1;
  }
  for (const std::string& part : parts) {
    std::string exact = path + "/" + part;
    if (part == "." || part == ".." || Exists(exact)) {
      path = exact;
      continue;
    }
    std::string match = FindCaseless(path, part);
    // An unmatched part keeps its spelling, so a file yet to be created still gets a path inside
    // the matched folders.
    path += "/" + (match.empty() ? part : match);
  }
  return path.empty() ? "/" : path;
}

std::string ResolvePath(const std::string& name) {
  return ResolvePathIn(ProgramFolder(), name);
}

}  // namespace platform
