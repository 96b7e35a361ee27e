#include "server/store/group_commit.h"

#include <algorithm>

#include "server/store/quiet_thread.h"

GroupCommit::GroupCommit(StoreBatch store, size_t maxBatch)
    : store(std::move(store)),
      maxBatch(maxBatch ? maxBatch : 1),
      waker(StartQuietThread([this] { Wake(); })),
      writer(StartQuietThread([this] { Write(); })) {}

GroupCommit::~GroupCommit() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    stopping = true;
  }
  queued.notify_one();
  writer.join();
  {
    std::lock_guard<std::mutex> lock(committedMutex);
    written = true;
  }
  committedReady.notify_one();
  waker.join();
}

AddOutcome GroupCommit::Add(const NewResult& result) {
  Waiting mine(result);
  std::future<void> finished = mine.finished.get_future();
  {
    std::lock_guard<std::mutex> lock(mutex);
    const bool idle = queue.empty();
    queue.push_back(&mine);
    // A writer busy with a batch looks at the queue again when it is done.
    if (idle) queued.notify_one();
  }
  finished.wait();
  if (mine.add.error) std::rethrow_exception(mine.add.error);
  return mine.add.outcome;
}

size_t GroupCommit::Queued() {
  std::lock_guard<std::mutex> lock(mutex);
  return queue.size();
}

void GroupCommit::Write() {
  std::unique_lock<std::mutex> lock(mutex);
  for (;;) {
    queued.wait(lock, [this] { return !queue.empty() || stopping; });
    if (queue.empty()) return;  // stopping, and nothing left to write
    const size_t count = std::min(queue.size(), maxBatch);
    const std::vector<Waiting*> batch(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(count));
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(count));
    lock.unlock();
    WriteBatch(batch);
    bool wakerIdle;
    {
      std::lock_guard<std::mutex> handing(committedMutex);
      wakerIdle = committed.empty();
      committed.insert(committed.end(), batch.begin(), batch.end());
    }
    // A waker still busy looks at the list again when it is done.
    if (wakerIdle) committedReady.notify_one();
    lock.lock();
  }
}

void GroupCommit::Wake() {
  std::vector<Waiting*> waking;
  std::unique_lock<std::mutex> lock(committedMutex);
  for (;;) {
    committedReady.wait(lock, [this] { return !committed.empty() || written; });
    if (committed.empty()) return;  // the writer has ended, and every caller is woken
    waking.swap(committed);
    lock.unlock();
    for (Waiting* waiting : waking) waiting->finished.set_value();
    waking.clear();
    lock.lock();
  }
}

void GroupCommit::WriteBatch(const std::vector<Waiting*>& batch) {
  std::vector<QueuedAdd*> adds;
  adds.reserve(batch.size());
  for (Waiting* waiting : batch) adds.push_back(&waiting->add);
  try {
    store(adds);
  } catch (...) {
    // Nothing of the batch was committed, whatever outcomes it had been given.
    const std::exception_ptr error = std::current_exception();
    for (QueuedAdd* add : adds) add->error = error;
  }
}
