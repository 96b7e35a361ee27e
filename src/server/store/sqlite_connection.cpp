#include "server/store/sqlite_connection.h"

#include <sqlite3.h>

#include <cstdlib>
#include <cstring>
#include <mutex>

#include "server/store/sqlite_frame_writes.h"
#include "server/store/sqlite_page_cache.h"

namespace {

// How long a writer waits for another process's write before giving up.
constexpr int BusyTimeoutMs = 5000;

// Settings only possible before SQLite first starts; if something opened a
// database first, SQLite's defaults simply stay.
void ConfigureSqlite() {
  static std::once_flag once;
  std::call_once(once, [] {
    // SQLite counts every allocation under one process-wide lock, for figures
    // nothing here reads: a tenth of the writer's instructions.
    sqlite3_config(SQLITE_CONFIG_MEMSTATUS, 0);
    UseSqlitePageCache();
    // Starts SQLite, so after every setting above.
    UseSqliteFrameWrites();
  });
}

// Clears a statement's bindings and state however the call leaves.
struct StatementReset {
  sqlite3_stmt* statement;
  ~StatementReset() {
    sqlite3_reset(statement);
    sqlite3_clear_bindings(statement);
  }
};

}  // namespace

SqliteConnection::SqliteConnection(const std::string& path, std::shared_ptr<std::mutex> writeLock)
    : writeLock(std::move(writeLock)) {
  ConfigureSqlite();
  int code = sqlite3_open_v2(path.c_str(), &db,
                             SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX, nullptr);
  if (code != SQLITE_OK) {
    std::string why = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
    sqlite3_close(db);
    db = nullptr;
    throw SqlError("cannot open " + path + ": " + why, sqlite3_errstr(code));
  }
  sqlite3_extended_result_codes(db, 1);
  sqlite3_busy_timeout(db, BusyTimeoutMs);
  try {
    SqlRows mode = Query("PRAGMA journal_mode = WAL");
    if (mode.Count() != 1 || mode.Text(0, 0) != "wal") {
      throw SqlError(path + " cannot be kept in WAL mode", "");
    }
    // In WAL mode a commit survives the process being killed; only a power cut
    // may take the last moments back.
    Execute("PRAGMA synchronous = NORMAL");
  } catch (...) {
    for (auto& entry : statements) sqlite3_finalize(entry.second.statement);
    sqlite3_close(db);
    throw;
  }
}

SqliteConnection::~SqliteConnection() {
  for (auto& entry : statements) sqlite3_finalize(entry.second.statement);
  sqlite3_close(db);
}

void SqliteConnection::Fail(int code, const std::string& doing) {
  throw SqlError(doing + ": " + sqlite3_errmsg(db), sqlite3_errstr(code));
}

const SqliteConnection::Prepared& SqliteConnection::PreparedFor(const std::string& sql) {
  auto found = statements.find(sql);
  if (found != statements.end()) return found->second;
  Prepared prepared;
  int code = sqlite3_prepare_v3(db, sql.c_str(), static_cast<int>(sql.size()) + 1,
                                SQLITE_PREPARE_PERSISTENT, &prepared.statement, nullptr);
  if (code != SQLITE_OK) Fail(code, "cannot prepare a statement");
  for (int slot = 1; slot <= sqlite3_bind_parameter_count(prepared.statement); ++slot) {
    const char* name = sqlite3_bind_parameter_name(prepared.statement, slot);
    if (!name || name[0] != '$') continue;
    char* end = nullptr;
    const long number = std::strtol(name + 1, &end, 10);
    if (*end != '\0' || number < 1 || number > 999) continue;
    if (prepared.slots.size() < static_cast<size_t>(number)) prepared.slots.resize(static_cast<size_t>(number), 0);
    prepared.slots[static_cast<size_t>(number - 1)] = slot;
  }
  return statements.emplace(sql, std::move(prepared)).first->second;
}

void SqliteConnection::Execute(const char* sql) {
  int code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) Fail(code, sql);
}

SqlRows SqliteConnection::Query(const std::string& sql, const std::vector<SqlParam>& params) {
  const Prepared& prepared = PreparedFor(sql);
  sqlite3_stmt* statement = prepared.statement;
  StatementReset reset{statement};
  for (size_t i = 0; i < params.size(); ++i) {
    const int index = i < prepared.slots.size() ? prepared.slots[i] : 0;
    if (index == 0) continue;  // a parameter this statement does not use
    int code;
    if (const int64_t* number = std::get_if<int64_t>(&params[i])) {
      code = sqlite3_bind_int64(statement, index, *number);
    } else {
      const std::string& text = std::get<std::string>(params[i]);
      code = sqlite3_bind_text(statement, index, text.data(), static_cast<int>(text.size()),
                               SQLITE_TRANSIENT);
    }
    if (code != SQLITE_OK) Fail(code, "cannot bind a parameter");
  }
  const int columns = sqlite3_column_count(statement);
  SqlRows rows(static_cast<size_t>(columns));
  for (;;) {
    int code = sqlite3_step(statement);
    if (code == SQLITE_DONE) break;
    if (code != SQLITE_ROW) Fail(code, "a statement failed");
    for (int c = 0; c < columns; ++c) {
      const bool isNull = sqlite3_column_type(statement, c) == SQLITE_NULL;
      const unsigned char* text = sqlite3_column_text(statement, c);
      const int size = sqlite3_column_bytes(statement, c);
      rows.AddCell(text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(size))
                        : std::string(),
                   isNull);
    }
  }
  return rows;
}

// RETURNING would gather its one row in a temporary table opened and closed
// for each insert; the connection knows the row's id without it.
int64_t SqliteConnection::InsertGivingId(const std::string& sql, const std::vector<SqlParam>& params) {
  Query(sql, params);
  return sqlite3_last_insert_rowid(db);
}

void SqliteConnection::InTransaction(TransactionKind kind, const std::function<void()>& body) {
  std::unique_lock<std::mutex> writing(*writeLock, std::defer_lock);
  if (kind == TransactionKind::Write) writing.lock();
  // IMMEDIATE takes the file's write lock before the first read, so what the
  // body reads cannot change before it writes. Both ends are prepared once,
  // as a batch's every statement is.
  static const std::string beginWrite = "BEGIN IMMEDIATE", beginRead = "BEGIN", commit = "COMMIT";
  Query(kind == TransactionKind::Write ? beginWrite : beginRead);
  try {
    body();
    Query(commit);
  } catch (...) {
    sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    throw;
  }
}

LogCheckpoint SqliteConnection::Checkpoint(int mode) {
  LogCheckpoint done;
  const int code = sqlite3_wal_checkpoint_v2(db, nullptr, mode, &done.logFrames, &done.copiedFrames);
  if (code == SQLITE_BUSY) {
    done.busy = true;
  } else if (code != SQLITE_OK) {
    Fail(code, "a checkpoint failed");
  }
  return done;
}

LogCheckpoint SqliteConnection::CheckpointLog() { return Checkpoint(SQLITE_CHECKPOINT_PASSIVE); }

LogCheckpoint SqliteConnection::RestartLog(int waitMs) {
  // Held here, this process's writers wait on the lock and go on the moment
  // it is done, where SQLite's busy handler would have them sleep.
  std::lock_guard<std::mutex> writing(*writeLock);
  sqlite3_busy_timeout(db, waitMs);
  struct BusyTimeoutBack {
    sqlite3* db;
    ~BusyTimeoutBack() { sqlite3_busy_timeout(db, BusyTimeoutMs); }
  } back{db};
  return Checkpoint(SQLITE_CHECKPOINT_RESTART);
}
