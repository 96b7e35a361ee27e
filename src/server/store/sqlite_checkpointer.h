#pragma once
// Copies a SQLite file's write-ahead log back into the file on a thread of its
// own, so the writer's commits never wait for a checkpoint's flushes to disk.
// What a commit made durable stays so: only where the pages live changes.
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "server/store/sql_connection.h"

class SqliteCheckpointer {
 public:
  // connection: one of the file's own, used by this alone.
  explicit SqliteCheckpointer(std::unique_ptr<SqlConnection> connection);
  ~SqliteCheckpointer();
  SqliteCheckpointer(const SqliteCheckpointer&) = delete;
  SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

  // After a commit: a checkpoint follows within a moment.
  void Nudge();

 private:
  void Run();

  std::unique_ptr<SqlConnection> connection;
  std::mutex mutex;
  std::condition_variable wake;
  bool nudged = false;
  bool stopping = false;
  std::thread thread;
};
