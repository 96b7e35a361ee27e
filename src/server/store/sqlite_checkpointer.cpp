#include "server/store/sqlite_checkpointer.h"

#include <chrono>

#include "server/store/quiet_thread.h"

namespace {

// Checkpoints at most this often: each one flushes the log and the file, and
// a busy board grows its log by a few megabytes in this time at most.
constexpr std::chrono::milliseconds CheckpointGap{50};

}  // namespace

SqliteCheckpointer::SqliteCheckpointer(std::unique_ptr<SqlConnection> connection)
    : connection(std::move(connection)), thread(StartQuietThread([this] { Run(); })) {}

SqliteCheckpointer::~SqliteCheckpointer() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
  }
  wake.notify_one();
  thread.join();
}

void SqliteCheckpointer::Nudge() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    if (nudged) return;
    nudged = true;
  }
  wake.notify_one();
}

void SqliteCheckpointer::Run() {
  std::unique_lock<std::mutex> lock(mutex);
  for (;;) {
    wake.wait(lock, [this] { return nudged || stopping; });
    if (stopping) return;
    nudged = false;
    lock.unlock();
    try {
      // PASSIVE copies what no reader still needs and never blocks a writer;
      // what it leaves, the next one copies.
      connection->Query("PRAGMA wal_checkpoint(PASSIVE)");
    } catch (const SqlError&) {
      // Another process's checkpoint or a busy file: the next nudge tries again.
    }
    lock.lock();
    wake.wait_for(lock, CheckpointGap, [this] { return stopping; });
  }
}
