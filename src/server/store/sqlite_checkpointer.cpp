#include "server/store/sqlite_checkpointer.h"

#include <chrono>

#include "server/store/quiet_thread.h"

namespace {

// Checkpoints at most this often: each one flushes the log and the file, and
// a busy board grows its log by a few megabytes in this time at most.
constexpr std::chrono::milliseconds CheckpointGap{50};
// A restart waits no longer than this for readers (the writers wait with it);
// a reader that stays longer leaves it for the next pass.
constexpr int RestartWaitMs = 10;

}  // namespace

SqliteCheckpointer::SqliteCheckpointer(std::unique_ptr<SqliteConnection> connection, int restartFrames)
    : connection(std::move(connection)),
      restartFrames(restartFrames),
      thread(StartQuietThread([this] { Run(); })) {}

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
      // A pass copies what no reader still needs and never blocks a writer;
      // what it leaves, the next one copies.
      const LogCheckpoint pass = connection->CheckpointLog();
      if (pass.logFrames >= restartFrames) connection->RestartLog(RestartWaitMs);
    } catch (const SqlError&) {
      // Another process's checkpoint or a busy file: the next nudge tries again.
    }
    lock.lock();
    wake.wait_for(lock, CheckpointGap, [this] { return stopping; });
  }
}
