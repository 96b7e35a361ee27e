#include "server/store/postgres_connection.h"

#include <libpq-fe.h>

#include <chrono>
#include <random>
#include <thread>

namespace {

// A transaction that keeps losing its conflicts gives up after this many runs.
constexpr int TransactionAttempts = 50;

bool AsksForRetry(const std::string& sqlState) {
  return sqlState == "40001" || sqlState == "40P01";  // serialization failure, deadlock
}

// After a conflict, a short wait that grows and differs between racers.
void WaitBeforeRetry(int attempt) {
  thread_local std::minstd_rand random{std::random_device{}()};
  const int ceiling = std::min(attempt, 10) * 2000;
  std::this_thread::sleep_for(std::chrono::microseconds(random() % (ceiling + 1)));
}

// libpq's message without the line ends it carries.
std::string MessageOf(const char* message) {
  std::string text = message ? message : "";
  while (!text.empty() && (text.back() == '\n' || text.back() == ' ')) text.pop_back();
  return text;
}

struct ResultOwner {
  PGresult* result;
  ~ResultOwner() { PQclear(result); }
};

}  // namespace

PostgresConnection::PostgresConnection(const std::string& url) {
  connection = PQconnectdb(url.c_str());
  if (!connection || PQstatus(connection) != CONNECTION_OK) {
    std::string why = connection ? MessageOf(PQerrorMessage(connection)) : "out of memory";
    PQfinish(connection);
    connection = nullptr;
    throw SqlError("cannot connect to PostgreSQL: " + why, "");
  }
  // "already exists, skipping" and the like are not for the server's log.
  PQsetNoticeProcessor(connection, [](void*, const char*) {}, nullptr);
}

PostgresConnection::~PostgresConnection() { PQfinish(connection); }

bool PostgresConnection::Broken() const { return PQstatus(connection) != CONNECTION_OK; }

// A statement outside a transaction that meets a connection the server has
// dropped (it restarted, or a proxy timed out) runs once more on a new one:
// every such statement of the store may run twice (reads, DDL, BEGIN, hiding).
SqlRows PostgresConnection::Query(const std::string& sql, const std::vector<SqlParam>& params) {
  const bool outsideTransaction = PQtransactionStatus(connection) == PQTRANS_IDLE;
  try {
    return Run(sql, params);
  } catch (const SqlError&) {
    if (!outsideTransaction || !Broken()) throw;
    PQreset(connection);
    if (Broken()) throw;
    return Run(sql, params);
  }
}

int64_t PostgresConnection::InsertGivingId(const std::string& sql, const std::vector<SqlParam>& params) {
  const SqlRows added = Query(sql + " RETURNING id", params);
  if (added.Count() != 1) throw SqlError("an insert gave back no id", "");
  return added.Int(0, 0);
}

SqlRows PostgresConnection::Run(const std::string& sql, const std::vector<SqlParam>& params) {
  std::vector<std::string> texts;
  texts.reserve(params.size());
  for (const SqlParam& param : params) {
    if (const int64_t* number = std::get_if<int64_t>(&param)) {
      texts.push_back(std::to_string(*number));
    } else {
      texts.push_back(std::get<std::string>(param));
    }
  }
  std::vector<const char*> values;
  std::vector<int> lengths;
  for (const std::string& text : texts) {
    values.push_back(text.c_str());
    lengths.push_back(static_cast<int>(text.size()));
  }
  ResultOwner answer{PQexecParams(connection, sql.c_str(), static_cast<int>(values.size()), nullptr,
                                  values.data(), lengths.data(), nullptr, 0)};
  const ExecStatusType status = answer.result ? PQresultStatus(answer.result) : PGRES_FATAL_ERROR;
  if (status != PGRES_TUPLES_OK && status != PGRES_COMMAND_OK) {
    const char* state = answer.result ? PQresultErrorField(answer.result, PG_DIAG_SQLSTATE) : nullptr;
    throw SqlError("PostgreSQL: " + MessageOf(PQerrorMessage(connection)), state ? state : "");
  }
  const int rowCount = PQntuples(answer.result);
  const int columns = PQnfields(answer.result);
  SqlRows rows(static_cast<size_t>(columns));
  for (int r = 0; r < rowCount; ++r) {
    for (int c = 0; c < columns; ++c) {
      rows.AddCell(std::string(PQgetvalue(answer.result, r, c),
                               static_cast<size_t>(PQgetlength(answer.result, r, c))),
                   PQgetisnull(answer.result, r, c) != 0);
    }
  }
  return rows;
}

void PostgresConnection::InTransaction(TransactionKind kind, const std::function<void()>& body) {
  // A reader takes one snapshot and no predicate locks, so it never fails a writer.
  const char* begin = kind == TransactionKind::Write
                          ? "BEGIN ISOLATION LEVEL SERIALIZABLE"
                          : "BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY";
  for (int attempt = 1;; ++attempt) {
    try {
      Query(begin);
      body();
      Query("COMMIT");
      return;
    } catch (const SqlError& error) {
      if (!Broken()) PQclear(PQexec(connection, "ROLLBACK"));
      if (!AsksForRetry(error.code) || attempt == TransactionAttempts || Broken()) throw;
      WaitBeforeRetry(attempt);
    } catch (...) {
      if (!Broken()) PQclear(PQexec(connection, "ROLLBACK"));
      throw;
    }
  }
}
