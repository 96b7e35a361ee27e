/*
 * Stores an answer's cells row by row and parses them back as whole numbers.
 */
#include <cerrno>
#include <cstdlib>

#include "sql_connection.h"

void SqlRows::AddCell(std::string text, bool isNull) {
  cells.push_back(std::move(text));
  nulls.push_back(isNull);
}

int64_t SqlRows::Int(size_t row, size_t column) const {
  const std::string& text = Text(row, column);
  if (IsNull(row, column) || text.empty()) throw SqlError("expected a number, got nothing", "");
  errno = 0;
  char* end = nullptr;
  long long value = std::strtoll(text.c_str(), &end, 10);
  // For "12x" end stops at the x, which throws; a number too large for long long sets errno.
  if (errno != 0 || *end != '\0') throw SqlError("expected a number, got " + text, "");
  return value;
}
