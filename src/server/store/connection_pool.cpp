/*
 * Lends out connections, reusing an idle one before opening another and never counting more than
 * maxConnections open.
 */
#include "server/store/connection_pool.h"

ConnectionPool::ConnectionPool(Opener open, size_t maxConnections)
    : open(std::move(open)), maxConnections(maxConnections ? maxConnections : 1) {}

ConnectionPool::Lease::~Lease() {
  // A moved-from lease holds null and returns nothing.
  if (connection) pool->Return(std::move(connection));
}

ConnectionPool::Lease ConnectionPool::Acquire() {
  std::unique_lock<std::mutex> lock(mutex);
  returned.wait(lock, [this] { return !idle.empty() || openCount < maxConnections; });
  if (!idle.empty()) {
    std::unique_ptr<SqlConnection> connection = std::move(idle.back());
    idle.pop_back();
    return Lease(*this, std::move(connection));
  }
  // Counted before unlocking, which reserves the place while open runs without blocking other
  // threads.
  ++openCount;
  lock.unlock();
  try {
    return Lease(*this, open());
  } catch (...) {
    lock.lock();
    --openCount;
    returned.notify_one();
    throw;
  }
}

void ConnectionPool::Return(std::unique_ptr<SqlConnection> connection) {
  std::lock_guard<std::mutex> lock(mutex);
  // Dropping a broken connection frees its place, so a waiter can open a new one.
  if (connection->Broken()) {
    --openCount;
  } else {
    idle.push_back(std::move(connection));
  }
  returned.notify_one();
}
