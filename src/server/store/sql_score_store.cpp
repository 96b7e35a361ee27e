// Index: the schema; Add and the duplicate rule; boards; Around; hiding; export.
#include "server/store/sql_score_store.h"

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <utility>

#include "server/store/text_hash.h"

namespace {

// The same text within this many seconds either side of a stored one is that one again.
constexpr int64_t DuplicateWindowSeconds = 24 * 60 * 60;
// A schema made by two processes at once may fail in the slower one; it then finds it made.
constexpr int SchemaAttempts = 3;
// Around never asks for more than this many places each side.
constexpr int MaxAroundRadius = 1000;

int64_t SaturatingAdd(int64_t a, int64_t b) {
  if (b > 0 && a > std::numeric_limits<int64_t>::max() - b) return std::numeric_limits<int64_t>::max();
  if (b < 0 && a < std::numeric_limits<int64_t>::min() - b) return std::numeric_limits<int64_t>::min();
  return a + b;
}

// All time leaves the period out, so the board's index gives the order and a
// page reads only its rows; a period's results are found by time and sorted.
std::string BoardSql(bool allTime) {
  const std::string where = std::string("WHERE skill = $1 AND hidden = 0") +
                            (allTime ? "" : " AND received_unix >= $4");
  return "SELECT total.n, page.id, page.name, page.score, page.received_unix"
         " FROM (SELECT COUNT(*) AS n FROM plinket_results " + where + ") AS total"
         " LEFT JOIN (SELECT id, name, score, received_unix FROM plinket_results " + where +
         "            ORDER BY score DESC, received_unix, id LIMIT $2 OFFSET $3) AS page ON TRUE"
         " ORDER BY page.score DESC, page.received_unix, page.id";
}

// The visible results of the target's board that come before it: those with a
// higher score (a range of the board's index), then its equals that came first.
const char* const PlaceSql =
    "SELECT t.skill,"
    " (SELECT COUNT(*) FROM plinket_results r"
    "   WHERE r.skill = t.skill AND r.hidden = 0 AND r.received_unix >= $2 AND r.score > t.score)"
    " + (SELECT COUNT(*) FROM plinket_results r"
    "   WHERE r.skill = t.skill AND r.hidden = 0 AND r.received_unix >= $2 AND r.score = t.score"
    "   AND (r.received_unix < t.received_unix"
    "        OR (r.received_unix = t.received_unix AND r.id < t.id)))"
    " FROM plinket_results t WHERE t.id = $1 AND t.hidden = 0 AND t.received_unix >= $2";

const char* const BoardIndexSql =
    "CREATE INDEX IF NOT EXISTS plinket_results_board"
    " ON plinket_results (skill, hidden, score DESC, received_unix, id)";
const char* const TextHashIndexSql =
    "CREATE INDEX IF NOT EXISTS plinket_results_text_hash ON plinket_results (text_hash, received_unix)";
const char* const NameIndexSql = "CREATE INDEX IF NOT EXISTS plinket_results_name ON plinket_results (name)";
// The board's order, and the text's hash for finding a result sent again there.
const char* const BoardTextIndexSql =
    "CREATE INDEX IF NOT EXISTS plinket_results_board_text"
    " ON plinket_results (skill, hidden, score DESC, received_unix, id, text_hash)";

// The earliest stored copy of a text within the window: one row or none.
const char* const EarliestByHashSql =
    "SELECT received_unix, id FROM plinket_results WHERE text_hash = $1 AND encoded_text = $2"
    " AND received_unix > $3 AND received_unix < $4 ORDER BY received_unix, id LIMIT 1";
// The same, from the board's index: the same text is the same skill, score and
// name, its copies shown and hidden lie apart, each part in the order they came.
// Up to one row of each.
std::string EarliestOnBoardSql() {
  auto part = [](const char* hidden) {
    return std::string("SELECT * FROM (SELECT received_unix, id FROM plinket_results"
                       " WHERE skill = $5 AND hidden = ") + hidden + " AND score = $6"
           " AND received_unix > $3 AND received_unix < $4 AND text_hash = $1 AND encoded_text = $2"
           " ORDER BY received_unix, id LIMIT 1) AS part" + hidden;
  };
  return part("0") + " UNION ALL " + part("1");
}

// One step up the schema's versions, in one transaction: step runs, and the
// version goes to the next, only on a board at version from. The version is
// read inside the transaction, as another server may have brought it up first.
void MigrateStep(SqlConnection& connection, int from, const std::function<void()>& step) {
  connection.InTransaction(TransactionKind::Write, [&] {
    SqlRows version = connection.Query("SELECT version FROM plinket_schema WHERE id = 1");
    if (version.Count() != 1 || version.Int(0, 0) != from) return;
    step();
    connection.Query("UPDATE plinket_schema SET version = $1 WHERE id = 1", {int64_t{from + 1}});
  });
}

}  // namespace

SqlScoreStore::SqlScoreStore(ConnectionPool::Opener open, size_t maxConnections,
                             const std::string& idColumn, IndexLayout layout)
    : layout(layout), pool(std::move(open), maxConnections) {
  ConnectionPool::Lease connection = pool.Acquire();
  CreateSchema(*connection, idColumn);
}

// Plain statements, each idempotent, so every database that speaks this SQL
// runs them and several servers may start at once.
void SqlScoreStore::CreateSchema(SqlConnection& connection, const std::string& idColumn) {
  const std::vector<std::string> statements = {
      "CREATE TABLE IF NOT EXISTS plinket_schema ("
      " id INTEGER PRIMARY KEY, version INTEGER NOT NULL)",
      "CREATE TABLE IF NOT EXISTS plinket_results ("
      " id " + idColumn + ","
      " skill INTEGER NOT NULL,"
      " score BIGINT NOT NULL,"
      " name TEXT NOT NULL,"
      " encoded_text TEXT NOT NULL,"
      " sender_hash TEXT NOT NULL,"
      " received_unix BIGINT NOT NULL,"
      " hidden INTEGER NOT NULL DEFAULT 0,"
      " text_hash BIGINT NOT NULL DEFAULT 0)",
  };
  // Made after an older board is brought up, which gives it text_hash.
  std::vector<std::string> indexes = {
      "CREATE INDEX IF NOT EXISTS plinket_results_period"
      " ON plinket_results (skill, hidden, received_unix)",
  };
  if (layout == IndexLayout::OneWriter) {
    indexes.push_back(BoardTextIndexSql);
  } else {
    indexes.push_back(BoardIndexSql);
    indexes.push_back(TextHashIndexSql);
    indexes.push_back(NameIndexSql);
  }
  for (int attempt = 1;; ++attempt) {
    try {
      for (const std::string& statement : statements) connection.Query(statement);
      connection.Query("INSERT INTO plinket_schema (id, version) VALUES (1, $1)"
                       " ON CONFLICT (id) DO NOTHING",
                       {int64_t{SchemaVersion}});
      MigrateFromVersion1(connection);
      MigrateFromVersion2(connection);
      MigrateFromVersion3(connection);
      for (const std::string& statement : indexes) connection.Query(statement);
      break;
    } catch (const SqlError&) {
      if (attempt == SchemaAttempts) throw;
    }
  }
  SqlRows version = connection.Query("SELECT version FROM plinket_schema WHERE id = 1");
  if (version.Count() != 1) throw SqlError("the database has no schema version", "");
  if (version.Int(0, 0) > SchemaVersion) {
    throw SqlError("the database was made by a newer plinket-scores (schema version " +
                       version.Text(0, 0) + ")",
                   "");
  }
}

void SqlScoreStore::MigrateFromVersion1(SqlConnection& connection) {
  MigrateStep(connection, 1, [&] {
    connection.Query("ALTER TABLE plinket_results ADD COLUMN text_hash BIGINT NOT NULL DEFAULT 0");
    SqlRows texts = connection.Query("SELECT id, encoded_text FROM plinket_results");
    for (size_t i = 0; i < texts.Count(); ++i) {
      connection.Query("UPDATE plinket_results SET text_hash = $1 WHERE id = $2",
                       {TextHash(texts.Text(i, 1)), texts.Int(i, 0)});
    }
    connection.Query("DROP INDEX IF EXISTS plinket_results_text");
  });
}

// A probe in the board's index finds the text where the new result's entry
// goes anyway: the board's index takes the hash and the hash's own goes, one
// page fewer written for each add.
void SqlScoreStore::MigrateFromVersion2(SqlConnection& connection) {
  MigrateStep(connection, 2, [&] {
    if (layout != IndexLayout::OneWriter) return;
    connection.Query(BoardTextIndexSql);
    connection.Query("DROP INDEX IF EXISTS plinket_results_board");
    connection.Query("DROP INDEX IF EXISTS plinket_results_text_hash");
  });
}

// Each add wrote a page of the names' index, for hiding, which a maintainer
// does now and then.
void SqlScoreStore::MigrateFromVersion3(SqlConnection& connection) {
  MigrateStep(connection, 3, [&] {
    if (layout == IndexLayout::OneWriter) connection.Query("DROP INDEX IF EXISTS plinket_results_name");
  });
}

AddOutcome SqlScoreStore::AddInTransaction(SqlConnection& connection, const NewResult& result,
                                           int64_t textHash, IndexLayout layout) {
  static const std::string earliestOnBoard = EarliestOnBoardSql();
  std::vector<SqlParam> params = {textHash, result.encodedText,
                                  SaturatingAdd(result.receivedUnix, -DuplicateWindowSeconds),
                                  SaturatingAdd(result.receivedUnix, DuplicateWindowSeconds)};
  const bool onBoard = layout == IndexLayout::OneWriter;
  if (onBoard) {
    params.emplace_back(int64_t{result.skill});
    params.emplace_back(result.score);
  }
  SqlRows earlier =
      connection.Query(onBoard ? earliestOnBoard : EarliestByHashSql, params);
  std::optional<std::pair<int64_t, int64_t>> first;  // received_unix, id
  for (size_t i = 0; i < earlier.Count(); ++i) {
    const std::pair<int64_t, int64_t> found{earlier.Int(i, 0), earlier.Int(i, 1)};
    if (!first || found < *first) first = found;
  }
  if (first) return AddOutcome{first->second, true};
  const int64_t id = connection.InsertGivingId(
      "INSERT INTO plinket_results"
      " (skill, score, name, encoded_text, sender_hash, received_unix, hidden, text_hash)"
      " VALUES ($1, $2, $3, $4, $5, $6, 0, $7)",
      {int64_t{result.skill}, result.score, result.name, result.encodedText, result.senderHash,
       result.receivedUnix, textHash});
  return AddOutcome{id, false};
}

AddOutcome SqlScoreStore::Add(const NewResult& result) {
  AddOutcome outcome;
  ConnectionPool::Lease connection = pool.Acquire();
  connection->InTransaction(TransactionKind::Write,
                            [&] {
                              outcome = AddInTransaction(*connection, result, TextHash(result.encodedText), layout);
                            });
  return outcome;
}

// A batch is first written as it comes: a savepoint per add costs more than
// the add itself. Should the database refuse any of it, that try is rolled
// back and the batch written again with each add behind its own savepoint, so
// the one it refuses is taken back alone and the rest still commits. A failure
// the savepoint cannot take back (the transaction itself lost) throws and
// refuses them all.
void SqlScoreStore::AddBatch(SqlConnection& connection, const std::vector<QueuedAdd*>& batch,
                             IndexLayout layout) {
  try {
    connection.InTransaction(TransactionKind::Write, [&] {
      for (QueuedAdd* add : batch) {
        add->error = nullptr;
        add->outcome = AddInTransaction(connection, *add->result, add->textHash, layout);
      }
    });
    return;
  } catch (const SqlError&) {
    // Nothing of that try was committed; the careful way below finds what.
  }
  connection.InTransaction(TransactionKind::Write, [&] {
    for (QueuedAdd* add : batch) {
      add->outcome = AddOutcome{};
      add->error = nullptr;
      connection.Query("SAVEPOINT plinket_add");
      try {
        add->outcome = AddInTransaction(connection, *add->result, add->textHash, layout);
      } catch (const SqlError&) {
        add->error = std::current_exception();
        connection.Query("ROLLBACK TO SAVEPOINT plinket_add");
      }
      connection.Query("RELEASE SAVEPOINT plinket_add");
    }
  });
}

BoardPage SqlScoreStore::ReadBoard(SqlConnection& connection, const BoardQuery& query) {
  const int64_t offset = std::max(query.offset, 0);
  static const std::string allTime = BoardSql(true);
  static const std::string period = BoardSql(false);
  const int64_t skill = query.skill;
  const int64_t limit = std::max(query.limit, 0);
  SqlRows rows = query.sinceUnix == 0
                     ? connection.Query(allTime, {skill, limit, offset})
                     : connection.Query(period, {skill, limit, offset, query.sinceUnix});
  BoardPage page;
  page.total = rows.Count() > 0 ? rows.Int(0, 0) : 0;
  for (size_t i = 0; i < rows.Count(); ++i) {
    if (rows.IsNull(i, 1)) continue;  // the count alone: a page past the end
    page.rows.push_back(BoardRow{rows.Int(i, 1), offset + static_cast<int64_t>(page.rows.size()) + 1,
                                 rows.Text(i, 2), rows.Int(i, 3), rows.Int(i, 4)});
  }
  return page;
}

BoardPage SqlScoreStore::Board(const BoardQuery& query) {
  ConnectionPool::Lease connection = pool.Acquire();
  return ReadBoard(*connection, query);
}

std::optional<BoardPage> SqlScoreStore::Around(int64_t id, int64_t sinceUnix, int radius) {
  radius = std::clamp(radius, 0, MaxAroundRadius);
  std::optional<BoardPage> page;
  ConnectionPool::Lease connection = pool.Acquire();
  connection->InTransaction(TransactionKind::Read, [&] {
    page.reset();
    SqlRows place = connection->Query(PlaceSql, {id, sinceUnix});
    if (place.Count() == 0) return;
    BoardQuery query;
    query.skill = static_cast<int>(place.Int(0, 0));
    query.sinceUnix = sinceUnix;
    const int64_t before = place.Int(0, 1);
    query.offset = static_cast<int>(
        std::clamp<int64_t>(before - radius, 0, std::numeric_limits<int>::max()));
    query.limit = static_cast<int>(before - query.offset) + radius + 1;
    page = ReadBoard(*connection, query);
  });
  return page;
}

int64_t SqlScoreStore::SetHidden(const std::string& name, bool hidden) {
  const int64_t flag = hidden ? 1 : 0;
  ConnectionPool::Lease connection = pool.Acquire();
  if (layout == IndexLayout::OneWriter) return SetHiddenByScan(*connection, name, flag);
  SqlRows changed = connection->Query(
      "UPDATE plinket_results SET hidden = $1 WHERE name = $2 AND hidden <> $1 RETURNING id",
      {flag, name});
  return static_cast<int64_t>(changed.Count());
}

// Read without an index, a large board's rows would hold every add back for
// as long as they take, so they are read first outside the write, and the
// write changes the rows found by id, with those that came since. A name is
// never changed nor a row taken away, and every new row's id is above the
// ids read.
int64_t SqlScoreStore::SetHiddenByScan(SqlConnection& connection, const std::string& name, int64_t flag) {
  std::vector<int64_t> ids;
  int64_t lastRead = 0;
  connection.InTransaction(TransactionKind::Read, [&] {
    ids.clear();
    lastRead = connection.Query("SELECT COALESCE(MAX(id), 0) FROM plinket_results").Int(0, 0);
    SqlRows found = connection.Query("SELECT id FROM plinket_results WHERE name = $1", {name});
    for (size_t i = 0; i < found.Count(); ++i) ids.push_back(found.Int(i, 0));
  });
  int64_t changed = 0;
  connection.InTransaction(TransactionKind::Write, [&] {
    changed = 0;
    for (const int64_t id : ids) {
      changed += static_cast<int64_t>(
          connection
              .Query("UPDATE plinket_results SET hidden = $1 WHERE id = $2 AND hidden <> $1 RETURNING id", {flag, id})
              .Count());
    }
    changed += static_cast<int64_t>(
        connection
            .Query("UPDATE plinket_results SET hidden = $1 WHERE id > $2 AND name = $3 AND hidden <> $1 RETURNING id",
                   {flag, lastRead, name})
            .Count());
  });
  return changed;
}

std::vector<StoredResult> SqlScoreStore::All() {
  ConnectionPool::Lease connection = pool.Acquire();
  SqlRows rows = connection->Query(
      "SELECT id, skill, score, name, received_unix, sender_hash, hidden"
      " FROM plinket_results ORDER BY id");
  std::vector<StoredResult> results;
  results.reserve(rows.Count());
  for (size_t i = 0; i < rows.Count(); ++i) {
    results.push_back(StoredResult{rows.Int(i, 0), static_cast<int>(rows.Int(i, 1)), rows.Int(i, 2),
                                   rows.Text(i, 3), rows.Int(i, 4), rows.Text(i, 5),
                                   rows.Int(i, 6) != 0});
  }
  return results;
}

bool SqlScoreStore::Healthy() {
  try {
    ConnectionPool::Lease connection = pool.Acquire();
    SqlRows one = connection->Query("SELECT 1");
    return one.Count() == 1 && one.Int(0, 0) == 1;
  } catch (const std::exception&) {
    return false;
  }
}
