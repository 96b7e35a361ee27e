#include "server/store/sqlite_score_store.h"

#include <filesystem>
#include <memory>
#include <mutex>

#include "server/store/sqlite_connection.h"

namespace {

std::string CheckedPath(const std::string& path) {
  // Every pooled connection would see its own empty database.
  if (path.empty() || path == ":memory:" || path.rfind("file:", 0) == 0) {
    throw std::runtime_error("a SQLite board needs a file path, not \"" + path + "\"");
  }
  std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::error_code error;
  if (!folder.empty()) std::filesystem::create_directories(folder, error);
  if (error) throw std::runtime_error("cannot make the folder " + folder.string() + ": " + error.message());
  return path;
}

ConnectionPool::Opener SqliteOpener(const std::string& path, const std::shared_ptr<std::mutex>& writeLock) {
  return [path, writeLock]() -> std::unique_ptr<SqlConnection> {
    return std::make_unique<SqliteConnection>(path, writeLock);
  };
}

// A new row's id is the largest so far plus one. No row is ever taken away,
// so ids only grow, without AUTOINCREMENT's sequence row, which every insert
// read and wrote (7 % of an add's instructions). A board made with it keeps it.
const char* const SqliteIdColumn = "INTEGER PRIMARY KEY";

}  // namespace

SqliteScoreStore::SqliteScoreStore(const std::string& path, size_t maxConnections)
    : SqliteScoreStore(CheckedPath(path), std::make_shared<std::mutex>(), maxConnections) {}

SqliteScoreStore::SqliteScoreStore(const std::string& path, const std::shared_ptr<std::mutex>& writeLock,
                                   size_t maxConnections)
    : SqlScoreStore(SqliteOpener(path, writeLock), maxConnections, SqliteIdColumn, IndexLayout::OneWriter),
      writer(std::make_unique<SqliteConnection>(path, writeLock)),
      checkpointer(std::make_unique<SqliteConnection>(path, writeLock)),
      commits(
          [this](const std::vector<QueuedAdd*>& batch) {
            AddBatch(*writer, batch, IndexLayout::OneWriter);
            checkpointer.Nudge();
          },
          MaxBatch) {
  // The writer's commits leave checkpoints to the checkpointer. It touches
  // every index of the board, and with them all in its cache its reads stay
  // out of the log's index and the file.
  writer->Query("PRAGMA wal_autocheckpoint = 0");
  writer->Query("PRAGMA cache_size = " + std::to_string(-WriterCacheKiB));
}

AddOutcome SqliteScoreStore::Add(const NewResult& result) { return commits.Add(result); }
