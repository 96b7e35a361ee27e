#pragma once
// The leaderboard's SQL, written once for both databases: a store is this over
// a pool of one database's connections. Every call throws std::runtime_error
// (SqlError) when the database fails, except Healthy, which says so.
#include <cstddef>
#include <string>
#include <vector>

#include "server/store/connection_pool.h"
#include "server/store/group_commit.h"
#include "server/store/score_store.h"

// The indexes a board keeps beside the one giving its order. SQLite's one
// writer pays for every page an add touches: it finds a result sent again in
// the board's index, and finds a name's results to hide by reading every row.
// PostgreSQL keeps an index of the texts' hashes and one of the names, as its
// serialisable writers would otherwise conflict over the board's pages.
enum class IndexLayout { ManyWriters, OneWriter };

class SqlScoreStore : public ScoreStore {
 public:
  // The layout a store writes; an older one is brought up to it when opened,
  // a newer one is refused.
  static constexpr int SchemaVersion = 4;

  AddOutcome Add(const NewResult& result) override;
  BoardPage Board(const BoardQuery& query) override;
  std::optional<BoardPage> Around(int64_t id, int64_t sinceUnix, int radius) override;
  int64_t SetHidden(const std::string& name, bool hidden) override;
  std::vector<StoredResult> All() override;
  bool Healthy() override;

  // Stores a batch of adds in one transaction on connection, keeping the
  // duplicate rule among them as among stored rows (a GroupCommit's StoreBatch).
  static void AddBatch(SqlConnection& connection, const std::vector<QueuedAdd*>& batch, IndexLayout layout);

 protected:
  // idColumn: the database's spelling of an increasing 64-bit key column.
  // Opens a first connection and makes the schema when it is missing.
  SqlScoreStore(ConnectionPool::Opener open, size_t maxConnections, const std::string& idColumn,
                IndexLayout layout);

 private:
  void CreateSchema(SqlConnection& connection, const std::string& idColumn);
  // Brings a version-1 board to version 2 in one transaction: the text's
  // hash column, filled, in place of the index on the text.
  static void MigrateFromVersion1(SqlConnection& connection);
  // Version 3: the indexes the store's duplicate probe reads.
  void MigrateFromVersion2(SqlConnection& connection);
  // Version 4: one writer's board without the index of the names.
  void MigrateFromVersion3(SqlConnection& connection);
  static int64_t SetHiddenByScan(SqlConnection& connection, const std::string& name, int64_t flag);
  static BoardPage ReadBoard(SqlConnection& connection, const BoardQuery& query);
  // Add's work inside a write transaction the caller holds.
  static AddOutcome AddInTransaction(SqlConnection& connection, const NewResult& result, int64_t textHash,
                                     IndexLayout layout);

  const IndexLayout layout;
  ConnectionPool pool;
};
