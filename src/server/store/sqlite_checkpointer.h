#pragma once
// Copies a SQLite file's write-ahead log back into the file on a thread of its
// own, so the writer's commits never wait for a checkpoint's flushes to disk.
// What a commit made durable stays so: only where the pages live changes.
// A writer that never pauses never lets a checkpoint catch up, and its log
// would grow without end, each commit appending to fresh pages of the file
// (a third of the writer's time): past restartFrames, the checkpointer holds
// the writers back for the little the last pass left, and the log starts over.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "server/store/sqlite_connection.h"

class SqliteCheckpointer {
 public:
  // connection: one of the file's own, used by this alone.
  explicit SqliteCheckpointer(std::unique_ptr<SqliteConnection> connection, int restartFrames = DefaultRestartFrames);
  // 128 MB of 4 KB pages: a log the system keeps in memory, started over
  // about once a second under a heavy load (each time holding the writers a
  // few milliseconds; at 32 MB that showed in the slowest hundredth).
  static constexpr int DefaultRestartFrames = 32768;
  ~SqliteCheckpointer();
  SqliteCheckpointer(const SqliteCheckpointer&) = delete;
  SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

  // After a commit: a checkpoint follows within a moment.
  void Nudge();

 private:
  void Run();

  std::unique_ptr<SqliteConnection> connection;
  const int restartFrames;
  std::mutex mutex;
  std::condition_variable wake;
  bool nudged = false;
  bool stopping = false;
  std::thread thread;
};
