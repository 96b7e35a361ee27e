#include "store_fixture.h"

std::string FreshDatabase(const std::string& kind, const TempFolder& folder) {
  if (kind == "sqlite") return "sqlite:" + folder.Path() + "/board.db";
  ADD_FAILURE() << "no such store: " << kind;
  return "";
}
