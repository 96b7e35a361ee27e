#pragma once
// The board in one SQLite file, for a server on one machine (several server
// processes may share the file).
#include <cstddef>
#include <string>

#include "server/store/sql_score_store.h"

class SqliteScoreStore : public SqlScoreStore {
 public:
  // Creates the file (and its folder) when missing. Throws std::runtime_error saying why it could not.
  explicit SqliteScoreStore(const std::string& path, size_t maxConnections = DefaultConnections);
  static constexpr size_t DefaultConnections = 16;
};
