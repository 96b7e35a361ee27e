#pragma once
// One connection to a SQLite file in WAL mode, its statements prepared once.
// Writers of one process take turns on a lock they share, so they queue there
// instead of in SQLite's sleeping busy handler; other processes are waited
// for up to the busy timeout.
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "server/store/sql_connection.h"

struct sqlite3;
struct sqlite3_stmt;

// A checkpoint's outcome: the log's frames, how many of them are in the file
// now, and whether a reader or writer kept it from all it was asked to do.
struct LogCheckpoint {
  int logFrames = 0;
  int copiedFrames = 0;
  bool busy = false;
};

class SqliteConnection : public SqlConnection {
 public:
  // Opens (creating when missing) the file at path; throws SqlError saying why it could not.
  SqliteConnection(const std::string& path, std::shared_ptr<std::mutex> writeLock);
  ~SqliteConnection() override;
  SqliteConnection(const SqliteConnection&) = delete;
  SqliteConnection& operator=(const SqliteConnection&) = delete;

  SqlRows Query(const std::string& sql, const std::vector<SqlParam>& params = {}) override;
  int64_t InsertGivingId(const std::string& sql, const std::vector<SqlParam>& params) override;
  void InTransaction(TransactionKind kind, const std::function<void()>& body) override;
  bool Broken() const override { return false; }

  // Copies what of the log no reader still needs into the file, never waiting.
  LogCheckpoint CheckpointLog();
  // Copies the whole log with this process's writers held back and waits up
  // to waitMs for readers to leave it, so that the next commit writes the log
  // from its start again. Throws SqlError when the file fails.
  LogCheckpoint RestartLog(int waitMs);

 private:
  // A statement prepared once, with the slot each of its $1, $2, ... binds to
  // (0: the statement does not use it), found once rather than at every run.
  struct Prepared {
    sqlite3_stmt* statement = nullptr;
    std::vector<int> slots;
  };
  const Prepared& PreparedFor(const std::string& sql);
  void Execute(const char* sql);
  [[noreturn]] void Fail(int code, const std::string& doing);
  LogCheckpoint Checkpoint(int mode);

  sqlite3* db = nullptr;
  std::shared_ptr<std::mutex> writeLock;
  std::unordered_map<std::string, Prepared> statements;
};
