/*
 * Picks the kind of store from the prefix of the database setting and throws for any other.
 */
#include <stdexcept>

#include "server/store/postgres_score_store.h"
#include "server/store/score_store.h"
#include "server/store/sqlite_score_store.h"

namespace {

bool StartsWith(const std::string& text, const char* prefix) { return text.rfind(prefix, 0) == 0; }

}  // namespace

std::unique_ptr<ScoreStore> OpenScoreStore(const std::string& database) {
  if (StartsWith(database, "sqlite:")) {
    // Seven is the length of "sqlite:", so "sqlite:/srv/a.sqlite" opens "/srv/a.sqlite";
    // PostgreSQL gets its URL whole.
    return std::make_unique<SqliteScoreStore>(database.substr(7));
  }
  if (StartsWith(database, "postgresql://") || StartsWith(database, "postgres://")) {
    return std::make_unique<PostgresScoreStore>(database);
  }
  throw std::runtime_error("a database is sqlite:PATH or postgresql://..., not \"" + database + "\"");
}
