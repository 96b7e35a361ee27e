#include "persist/file_io.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

constexpr size_t TemporarySuffixLength = 6;  // as mkstemp makes them
constexpr int NameAttempts = 100;
// A temporary file younger than this may be another copy's write in progress.
constexpr time_t StaleTemporarySeconds = 60;

bool WriteAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    ssize_t n = ::write(fd, data, length);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    data += n;
    length -= static_cast<size_t>(n);
  }
  return true;
}

std::string NameOf(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

bool IsAlphanumeric(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool IsTemporaryName(const std::string& entry, const std::string& name) {
  if (entry.size() != name.size() + 1 + TemporarySuffixLength) return false;
  if (entry.compare(0, name.size(), name) != 0 || entry[name.size()] != '.') return false;
  for (size_t i = name.size() + 1; i < entry.size(); ++i)
    if (!IsAlphanumeric(entry[i])) return false;
  return true;
}

// The rename itself reaches the disk only when the folder is flushed too.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

bool FillTemporary(int fd, mode_t mode, const std::string& bytes) {
  return ::fchmod(fd, mode) == 0 && WriteAll(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
}

// A fresh name of the temporary form for path (not a secret: the link fails if it exists).
std::string TemporaryName(const std::string& path, unsigned attempt) {
  static const char alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  unsigned long long v = (static_cast<unsigned long long>(now.tv_nsec) * 2654435761ull) ^
                         (static_cast<unsigned long long>(::getpid()) << 20) ^ (attempt * 40503ull);
  std::string name = path + '.';
  for (size_t i = 0; i < TemporarySuffixLength; ++i, v /= 62) name += alphabet[v % 62];
  return name;
}

// Gives the unnamed file behind fd a temporary name beside path.
bool NameUnnamed(int fd, const std::string& path, std::string& temp) {
  const std::string self = "/proc/self/fd/" + std::to_string(fd);
  for (int attempt = 0; attempt < NameAttempts; ++attempt) {
    temp = TemporaryName(path, static_cast<unsigned>(attempt));
    if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temp.c_str(), AT_SYMLINK_FOLLOW) == 0) return true;
    if (errno != EEXIST) break;
  }
  temp.clear();
  return false;
}

// Writes bytes to a complete temporary file beside path and returns its name,
// or "" with the cause in error.
std::string WriteTemporary(const std::string& path, mode_t mode, const std::string& bytes, int& error) {
  std::string temp;
  int fd = ::open(FolderOf(path).c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0600);
  if (fd >= 0) {
    const bool filled = FillTemporary(fd, mode, bytes);
    if (!filled) error = errno;
    const bool named = filled && NameUnnamed(fd, path, temp);
    ::close(fd);
    // An unnamed file that failed vanishes with its descriptor.
    if (!filled) return "";
    if (named) return temp;
  }
  // No unnamed files here (or no way to name one): a named temporary file.
  temp = path + ".XXXXXX";
  fd = ::mkostemp(&temp[0], O_CLOEXEC);
  if (fd < 0) {
    error = errno;
    return "";
  }
  bool ok = FillTemporary(fd, mode, bytes);
  if (!ok) error = errno;
  if (::close(fd) != 0 && ok) {
    error = errno;
    ok = false;
  }
  if (!ok) {
    ::unlink(temp.c_str());
    return "";
  }
  return temp;
}

// The mode of the replacement: the replaced regular file's, as long as the
// user can still read and write it; otherwise private to the user.
mode_t ReplacementMode(const std::string& path) {
  // The mode of a link would be the mode of whatever it points to.
  struct stat previous;
  if (::lstat(path.c_str(), &previous) != 0 || !S_ISREG(previous.st_mode)) return 0600;
  const mode_t mode = previous.st_mode & 0777;
  return (mode & (S_IRUSR | S_IWUSR)) == (S_IRUSR | S_IWUSR) ? mode : 0600;
}

}  // namespace

std::string FolderOf(const std::string& path) {
  size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

bool ReplaceFile(const std::string& path, const std::string& bytes, int* error) {
  int cause = 0;
  if (path.empty() || path.back() == '/') {
    cause = ENOENT;
  } else {
    const std::string temp = WriteTemporary(path, ReplacementMode(path), bytes, cause);
    if (!temp.empty()) {
      if (std::rename(temp.c_str(), path.c_str()) == 0) {
        SyncFolder(FolderOf(path));
        return true;
      }
      cause = errno;
      ::unlink(temp.c_str());
    }
  }
  if (error) *error = cause;
  return false;
}

void RemoveStaleTemporaries(const std::string& path) {
  const std::string folder = FolderOf(path);
  const std::string name = NameOf(path);
  if (name.empty()) return;
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return;
  const time_t now = ::time(nullptr);
  while (const dirent* entry = ::readdir(dir)) {
    const std::string entryName = entry->d_name;
    if (!IsTemporaryName(entryName, name)) continue;
    const std::string stale = folder + "/" + entryName;
    struct stat st;
    if (::lstat(stale.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_mtime + StaleTemporarySeconds < now)
      ::unlink(stale.c_str());
  }
  ::closedir(dir);
}
