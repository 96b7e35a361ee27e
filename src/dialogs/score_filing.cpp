/*
 * Every change to the score file takes the file lock, loads a fresh table, edits it and saves it
 * before the lock goes. Loading may also note a damaged file, which waits under its own mutex
 * until a dialog takes the notice.
 */
#include "dialogs/score_filing.h"

#include <mutex>

#include "dialogs/score_rows.h"
#include "persist/data_path.h"
#include "persist/player_file.h"

namespace {

// Found by whichever dialog read the file first, shown by the next list of scores.
std::mutex noticeMutex;
std::string damagedTableCopy;

std::string TablePath() { return DataFilePath(BestScoresFile); }

}  // namespace

void LoadBestScores(TScoresTable& table) {
  const PlayerFileRead read = LoadPlayerScores(table, TablePath());
  // A clean read leaves an earlier notice in place.
  if (read.keptAs.empty()) return;
  std::lock_guard<std::mutex> guard(noticeMutex);
  damagedTableCopy = read.keptAs;
}

bool FileResultLine(const std::string& line) {
  PlayerFileLock lock(TablePath());
  TScoresTable table;
  LoadBestScores(table);
  table.AddRecordLine(line);
  return SavePlayerScores(table, TablePath());
}

bool ClearScoreGroup(const std::string& group) {
  PlayerFileLock lock(TablePath());
  TScoresTable table;
  LoadBestScores(table);
  RemoveGroup(table, group);
  return SavePlayerScores(table, TablePath());
}

std::string TakeDamagedTableNotice() {
  std::lock_guard<std::mutex> guard(noticeMutex);
  std::string copy;
  // The swap empties the stored name, so the next call returns "".
  copy.swap(damagedTableCopy);
  return copy;
}
