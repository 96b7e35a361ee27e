#include "scratch_postgres.h"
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
