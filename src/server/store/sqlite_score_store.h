#pragma once
// The board in one SQLite file, for a server on one machine (several server
// processes may share the file). Adds are committed in batches on a
// connection of their own, so a commit's cost is shared and the pooled
// connections are left to the readers; checkpoints run beside them.
#include <cstddef>
#include <memory>
#include <mutex>
#include <string>

#include "server/store/group_commit.h"
#include "server/store/sqlite_checkpointer.h"
#include "server/store/sql_score_store.h"

class SqliteScoreStore : public SqlScoreStore {
 public:
  // Creates the file (and its folder) when missing. Throws std::runtime_error saying why it could not.
  explicit SqliteScoreStore(const std::string& path, size_t maxConnections = DefaultConnections);
  static constexpr size_t DefaultConnections = 16;
  // More than every request thread at once: a batch takes all that wait.
  static constexpr size_t MaxBatch = 128;
  // The writer's page cache: the indexes of a board of a few hundred thousand results.
  static constexpr int WriterCacheKiB = 64 * 1024;

  AddOutcome Add(const NewResult& result) override;

 private:
  SqliteScoreStore(const std::string& path, const std::shared_ptr<std::mutex>& writeLock, size_t maxConnections);

  std::unique_ptr<SqlConnection> writer;  // used only by the batch being written
  SqliteCheckpointer checkpointer;
  GroupCommit commits;
};
