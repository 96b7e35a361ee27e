/*
 * Sets up the shared SQL store for PostgreSQL; the opener copies url because the pool outlives the
 * argument.
 */
#include "server/store/postgres_score_store.h"

#include <memory>

#include "server/store/postgres_connection.h"

PostgresScoreStore::PostgresScoreStore(const std::string& url, size_t maxConnections)
    : SqlScoreStore(
          [url]() -> std::unique_ptr<SqlConnection> { return std::make_unique<PostgresConnection>(url); },
          maxConnections, "BIGSERIAL PRIMARY KEY", IndexLayout::ManyWriters) {}
