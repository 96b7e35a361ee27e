/*
 * Gives a test the address of a board database of the wanted kind, and opens a bare SQL connection
 * to such an address, its prefix choosing between SQLite and PostgreSQL.
 */
#include <mutex>

#include "scratch_postgres.h"
#include "server/store/postgres_connection.h"
#include "server/store/sqlite_connection.h"
#include "store_fixture.h"

std::string FreshDatabase(const std::string& kind, const TempFolder& folder) {
  if (kind == "sqlite") return "sqlite:" + folder.Path() + "/board.db";
  if (kind == "postgresql") {
    std::string url = ScratchPostgres::Shared().NewDatabase();
    if (url.empty()) ADD_FAILURE() << "no PostgreSQL server for the test (scripts/scratch-postgres.sh)";
    return url;
  }
  ADD_FAILURE() << "no such store: " << kind;
  return "";
}

std::unique_ptr<SqlConnection> ConnectTo(const std::string& database) {
  if (database.rfind("sqlite:", 0) == 0) {
    // "sqlite:" is 7 characters long, so substr(7) leaves just the file path.
    return std::make_unique<SqliteConnection>(database.substr(7), std::make_shared<std::mutex>());
  }
  return std::make_unique<PostgresConnection>(database);
}
