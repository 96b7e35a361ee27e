#pragma once
// One connection to a SQL database, as both stores use it: statements with
// numbered parameters ($1, $2, ...) bound as values, never pasted into the text,
// and transactions that the database may ask to run again.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

using SqlParam = std::variant<int64_t, std::string>;

// A failed statement, with the database's code for why (SQLSTATE for
// PostgreSQL, the extended result code's name for SQLite).
class SqlError : public std::runtime_error {
 public:
  SqlError(const std::string& message, std::string code)
      : std::runtime_error(message), code(std::move(code)) {}
  const std::string code;
};

// A statement's answer, every cell as text (NULL kept apart).
class SqlRows {
 public:
  explicit SqlRows(size_t columns = 0) : columns(columns) {}
  size_t Count() const { return columns ? cells.size() / columns : 0; }
  void AddCell(std::string text, bool isNull);
  bool IsNull(size_t row, size_t column) const { return nulls.at(row * columns + column); }
  const std::string& Text(size_t row, size_t column) const { return cells.at(row * columns + column); }
  // Throws SqlError when the cell is not a whole number.
  int64_t Int(size_t row, size_t column) const;

 private:
  size_t columns;
  std::vector<std::string> cells;
  std::vector<bool> nulls;
};

enum class TransactionKind { Read, Write };

class SqlConnection {
 public:
  virtual ~SqlConnection() = default;
  // Runs one statement; throws SqlError when the database refuses it.
  virtual SqlRows Query(const std::string& sql, const std::vector<SqlParam>& params = {}) = 0;
  // Runs an INSERT of one row into a table keyed by an id column the
  // database gives out; the new row's id. Throws SqlError as Query does.
  virtual int64_t InsertGivingId(const std::string& sql, const std::vector<SqlParam>& params) = 0;
  // Runs body inside one transaction: a Read one sees one state of the
  // database, a Write one is serialised against every other writer. body may
  // run more than once (the database may ask for a retry), so it must only
  // assign what it finds. Throws what body throws, or SqlError.
  virtual void InTransaction(TransactionKind kind, const std::function<void()>& body) = 0;
  // True when the connection can no longer be used and should be dropped.
  virtual bool Broken() const = 0;
};
