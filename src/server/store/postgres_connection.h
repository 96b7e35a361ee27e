#pragma once
// One libpq connection. Writes run serialisable and are run again when the
// database reports a conflict with another transaction (SQLSTATE 40001) or a
// deadlock, which keeps a read-then-insert correct across server processes.
#include <string>

#include "server/store/sql_connection.h"

struct pg_conn;

class PostgresConnection : public SqlConnection {
 public:
  // url: a libpq connection URL. Throws SqlError saying why it could not connect.
  explicit PostgresConnection(const std::string& url);
  ~PostgresConnection() override;
  PostgresConnection(const PostgresConnection&) = delete;
  PostgresConnection& operator=(const PostgresConnection&) = delete;

  SqlRows Query(const std::string& sql, const std::vector<SqlParam>& params = {}) override;
  int64_t InsertGivingId(const std::string& sql, const std::vector<SqlParam>& params) override;
  void InTransaction(TransactionKind kind, const std::function<void()>& body) override;
  bool Broken() const override;

 private:
  SqlRows Run(const std::string& sql, const std::vector<SqlParam>& params);
  pg_conn* connection = nullptr;
};
