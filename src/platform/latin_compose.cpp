/*
 * Builds a smaller compose table and lends it to libX11 through the environment. The constructor
 * finds the locale's compose file through X's alias and directory lists, writes the cut table to
 * an in-memory file and names that in XCOMPOSEFILE; the destructor undoes both. A step that fails
 * returns with descriptor still -1, which tells the destructor there is nothing to undo.
 */
#include "platform/latin_compose.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>

#include "platform/compose_table.h"
#include "platform/whole_file.h"

namespace platform {
namespace {

bool PlayerChoseCompose() {
  if (std::getenv("XCOMPOSEFILE") || std::getenv("XLOCALEDIR")) return true;
  const char* home = std::getenv("HOME");
  return home && ::access((std::string(home) + "/.XCompose").c_str(), F_OK) == 0;
}

// The locale the video start sets around opening the input method: the user's.
std::string UserCharacterLocale() {
  const char* current = std::setlocale(LC_ALL, nullptr);
  // Copied, because a later setlocale call may overwrite the string returned here.
  const std::string saved = current ? current : "C";
  std::setlocale(LC_ALL, "");
  const char* characters = std::setlocale(LC_CTYPE, nullptr);
  const std::string name = characters ? characters : "C";
  std::setlocale(LC_ALL, saved.c_str());
  return name;
}

bool WriteAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

LatinComposeScope::LatinComposeScope() {
  // Comes first, so the destructor's unsetenv cannot remove a value that was set before the scope.
  if (PlayerChoseCompose()) return;
  const std::string folder = XLocaleFolder;
  std::string alias, directory, table;
  if (!ReadWholeFile(folder + "/locale.alias", MaxComposeFileBytes, alias) ||
      !ReadWholeFile(folder + "/compose.dir", MaxComposeFileBytes, directory))
    return;
  const ComposeFileName found = ComposeFileForLocale(UserCharacterLocale(), alias, directory);
  // Other encodings keep their own, short, tables.
  if (found.file.empty() || found.xLocale.find(".UTF-8") == std::string::npos) return;
  // A relative name is taken from the locale folder: en_US.UTF-8/Compose becomes
  // /usr/share/X11/locale/en_US.UTF-8/Compose.
  if (!ReadWholeFile(found.file[0] == '/' ? found.file : folder + "/" + found.file, MaxComposeFileBytes, table))
    return;
  const int fd = ::memfd_create("plinket-compose", MFD_CLOEXEC);
  if (fd < 0) return;
  // The name works only while fd stays open, so the scope keeps it. Opening the name reads from
  // byte 0, wherever the writes left fd.
  const std::string name = "/proc/self/fd/" + std::to_string(fd);
  // libX11 opens the name itself; without /proc it would find no table at all.
  const int probe = WriteAll(fd, LatinComposeTable(table)) ? ::open(name.c_str(), O_RDONLY | O_CLOEXEC) : -1;
  if (probe < 0) {
    ::close(fd);
    return;
  }
  ::close(probe);
  descriptor = fd;
  tableName = name;
  ::setenv("XCOMPOSEFILE", name.c_str(), 1);
}

LatinComposeScope::~LatinComposeScope() {
  if (descriptor < 0) return;
  ::unsetenv("XCOMPOSEFILE");
  ::close(descriptor);
}

}  // namespace platform
