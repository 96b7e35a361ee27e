/*
 * Collects lines in one string under a lock while a writer thread swaps the whole string out and
 * writes it with the lock released, so adding a line never waits for the file.
 */
#include "server/request_log.h"

#include "server/store/quiet_thread.h"

RequestLog::RequestLog(std::FILE* out) : out(out), writer(StartQuietThread([this] { Write(); })) {}

RequestLog::~RequestLog() {
  {
    std::lock_guard<std::mutex> hold(lock);
    stopping = true;
  }
  added.notify_one();
  writer.join();
}

void RequestLog::Add(const std::string& line) {
  bool idle;
  {
    std::lock_guard<std::mutex> hold(lock);
    idle = waiting.empty() && !writing;
    waiting += line;
  }
  // A writer busy with earlier lines looks again when it is done.
  if (idle) added.notify_one();
}

void RequestLog::Flush() {
  std::unique_lock<std::mutex> hold(lock);
  drained.wait(hold, [this] { return waiting.empty() && !writing; });
}

void RequestLog::Write() {
  std::string lines;
  std::unique_lock<std::mutex> hold(lock);
  for (;;) {
    added.wait(hold, [this] { return !waiting.empty() || stopping; });
    if (waiting.empty()) return;  // stopping, and everything written
    lines.swap(waiting);
    // Marks the swapped-out lines as still unwritten: waiting is empty now, and without this Flush
    // would return too early.
    writing = true;
    hold.unlock();
    std::fwrite(lines.data(), 1, lines.size(), out);
    std::fflush(out);
    lines.clear();
    hold.lock();
    writing = false;
    if (waiting.empty()) drained.notify_all();
  }
}
