#pragma once
// The player's own files (best scores, settings, saved game), as the game
// changes them. Two copies of the game may share one data folder, so every
// read-modify-write runs under an advisory lock of that folder; a file that is
// there but does not read is never written over but kept beside it; a save
// that fails says so on standard error.
#include <string>

#include "persist/scores_table.h"

// Holds the lock of path's folder (an flock on "plinket.lock" there) while it
// lives. Nested locks in one process are one lock: the outermost one releases
// it, and other threads of the process wait as other processes do. Without a
// lock file (an unwritable folder) the work goes ahead unlocked; its write
// fails in such a folder anyway.
class PlayerFileLock {
 public:
  explicit PlayerFileLock(const std::string& path);
  ~PlayerFileLock();
  PlayerFileLock(const PlayerFileLock&) = delete;
  PlayerFileLock& operator=(const PlayerFileLock&) = delete;
};

// The name of the lock file beside the player files.
constexpr const char* PlayerLockFileName = "plinket.lock";

// What reading a player file found.
struct PlayerFileRead {
  bool read = false;   // read, deciphered and its checksum matched
  std::string keptAs;  // where a file that did not read now lies; "" when none was kept
};

// Renames path, a file that did not read, to "<path>.damaged-YYYY-MM-DD-hhmmss"
// (with "-2", "-3"... after it when that exists: an earlier copy is never
// written over) and prints one line naming it on standard error. Returns the
// new name, or "" when it could not be moved (also reported).
std::string KeepDamagedFile(const std::string& path);

// Reads path's text with table's key, under the lock. A file that is there
// but does not read (damaged, cut, unreadable, not a regular file, a dangling
// link, another key) is kept apart by KeepDamagedFile and text is empty. A
// missing file, or a folder in its place, is no damage.
PlayerFileRead LoadPlayerText(const TScoresTable& table, const std::string& path, std::string& text);

// Writes text over path under the lock; a file there that does not read is
// kept apart first. A failure prints "plinket: cannot save PATH: REASON".
bool SavePlayerText(const TScoresTable& table, const std::string& path, const std::string& text);

// Adds path's records to table, under the lock. A file that did not read is
// kept apart, its records that still read are added and written back at path.
PlayerFileRead LoadPlayerScores(TScoresTable& table, const std::string& path);

// Writes table's records (`ScoresText`) with SavePlayerText.
bool SavePlayerScores(TScoresTable& table, const std::string& path);
