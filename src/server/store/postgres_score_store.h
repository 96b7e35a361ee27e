#pragma once
// The board in a PostgreSQL database that several server processes, on
// several machines, may share: the processes keep nothing of it themselves.
// The SQL is plain enough for CockroachDB and YugabyteDB as well.
#include <cstddef>
#include <string>

#include "server/store/sql_score_store.h"

class PostgresScoreStore : public SqlScoreStore {
 public:
  // url: a libpq connection URL. Throws std::runtime_error saying why it could not connect.
  explicit PostgresScoreStore(const std::string& url, size_t maxConnections = DefaultConnections);
  static constexpr size_t DefaultConnections = 16;
};
