#pragma once
// A bounded set of connections shared by the server's request threads: a
// caller takes one for a call and gives it back, and waits while all are out.
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "server/store/sql_connection.h"

class ConnectionPool {
 public:
  // open makes a new connection or throws saying why it could not.
  using Opener = std::function<std::unique_ptr<SqlConnection>()>;
  ConnectionPool(Opener open, size_t maxConnections);
  ConnectionPool(const ConnectionPool&) = delete;
  ConnectionPool& operator=(const ConnectionPool&) = delete;

  // A connection held for one call; back to the pool (or dropped when broken) at its end.
  class Lease {
   public:
    Lease(ConnectionPool& pool, std::unique_ptr<SqlConnection> connection)
        : pool(&pool), connection(std::move(connection)) {}
    Lease(Lease&& other) noexcept = default;
    Lease& operator=(Lease&&) = delete;
    ~Lease();
    SqlConnection& operator*() const { return *connection; }
    SqlConnection* operator->() const { return connection.get(); }

   private:
    ConnectionPool* pool;
    std::unique_ptr<SqlConnection> connection;
  };

  // Throws what open throws when a new connection was needed and failed.
  Lease Acquire();

 private:
  void Return(std::unique_ptr<SqlConnection> connection);

  Opener open;
  size_t maxConnections;
  std::mutex mutex;
  std::condition_variable returned;
  std::vector<std::unique_ptr<SqlConnection>> idle;
  size_t openCount = 0;
};
