#include "persist/player_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <iostream>
#include <mutex>

#include "persist/data_path.h"
#include "persist/file_io.h"
#include "persist/table_salvage.h"
#include "platform/whole_file.h"

namespace {

// One lock per process; the threads of the process take turns on the mutex.
struct ProcessLock {
  std::recursive_mutex mutex;
  int depth = 0;
  int fd = -1;
};

ProcessLock& TheLock() {
  static ProcessLock lock;
  return lock;
}

void Report(const std::string& what, const std::string& path, int error) {
  std::cerr << "plinket: " << what << ' ' << path << ": " << std::strerror(error) << std::endl;
}

// There and not a folder: a missing file is a first start, and a folder in
// the way is a failed save, not damage.
bool IsThere(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

std::string DamagedStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  char stamp[32] = "unknown-time";
  if (localtime_r(&now, &local)) std::strftime(stamp, sizeof stamp, "%Y-%m-%d-%H%M%S", &local);
  return stamp;
}

// Renames without ever replacing what is at to.
bool RenameNoReplace(const std::string& from, const std::string& to) {
  if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) return true;
  if (errno != EINVAL && errno != ENOSYS) return false;
  // A file system without the flag: under the lock, a look first is as good.
  struct stat st;
  if (::lstat(to.c_str(), &st) == 0) {
    errno = EEXIST;
    return false;
  }
  return ::rename(from.c_str(), to.c_str()) == 0;
}

}  // namespace

PlayerFileLock::PlayerFileLock(const std::string& path) {
  ProcessLock& lock = TheLock();
  lock.mutex.lock();
  if (lock.depth++ > 0) return;
  const std::string folder = FolderOf(path);
  if (folder == DataFolder()) CreateDataFolder();
  const std::string lockPath = folder + "/" + PlayerLockFileName;
  lock.fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC, 0600);
  if (lock.fd < 0) return;
  while (::flock(lock.fd, LOCK_EX) != 0 && errno == EINTR) {
  }
}

PlayerFileLock::~PlayerFileLock() {
  ProcessLock& lock = TheLock();
  if (--lock.depth == 0 && lock.fd >= 0) {
    // Closing the only descriptor of the open file releases its lock.
    ::close(lock.fd);
    lock.fd = -1;
  }
  lock.mutex.unlock();
}

std::string KeepDamagedFile(const std::string& path) {
  const std::string base = path + ".damaged-" + DamagedStamp();
  std::string kept = base;
  for (int n = 2; !RenameNoReplace(path, kept); ++n) {
    if (errno != EEXIST || n > 1000) {
      Report("cannot keep the unreadable", path, errno);
      return "";
    }
    kept = base + "-" + std::to_string(n);
  }
  std::cerr << "plinket: " << path << " did not read; kept as " << kept << std::endl;
  return kept;
}

PlayerFileRead LoadPlayerText(const TScoresTable& table, const std::string& path, std::string& text) {
  PlayerFileLock lock(path);
  PlayerFileRead result;
  result.read = table.LoadText(path, text);
  if (result.read) return result;
  text.clear();
  if (IsThere(path)) result.keptAs = KeepDamagedFile(path);
  return result;
}

bool SavePlayerText(const TScoresTable& table, const std::string& path, const std::string& text) {
  PlayerFileLock lock(path);
  std::string previous;
  // A file that cannot be kept apart stays as it is, unsaved over.
  if (IsThere(path) && !table.LoadText(path, previous) && KeepDamagedFile(path).empty()) return false;
  int error = 0;
  if (table.SaveText(path, text, &error)) return true;
  Report("cannot save", path, error);
  return false;
}

PlayerFileRead LoadPlayerScores(TScoresTable& table, const std::string& path) {
  PlayerFileLock lock(path);
  std::string text;
  PlayerFileRead result = LoadPlayerText(table, path, text);
  if (result.read) {
    table.AddScoresText(text);
    return result;
  }
  if (result.keptAs.empty()) return result;
  // What can be saved of it is read from the kept copy, only when there is one.
  std::string bytes;
  platform::ReadWholeFile(result.keptAs, MaxTableFileBytes, bytes);
  const std::string salvaged = SalvageScoresText(bytes, table.cipherKey);
  if (salvaged.empty()) return result;
  table.AddScoresText(salvaged);
  SavePlayerText(table, path, salvaged);
  return result;
}

bool SavePlayerScores(TScoresTable& table, const std::string& path) {
  return SavePlayerText(table, path, table.ScoresText());
}
