#include "server/store/group_commit.h"

#include <algorithm>

GroupCommit::GroupCommit(StoreBatch store, size_t maxBatch)
    : store(std::move(store)), maxBatch(maxBatch ? maxBatch : 1) {}

AddOutcome GroupCommit::Add(const NewResult& result) {
  Waiting mine;
  mine.add.result = &result;
  std::unique_lock<std::mutex> lock(mutex);
  queue.push_back(&mine);
  while (!mine.done) {
    if (writing) {
      mine.wake.wait(lock, [&] { return mine.done || !writing; });
      continue;
    }
    // No batch is being written: this caller writes the queue's front, its
    // own add among it unless the queue is longer than a batch.
    writing = true;
    const size_t count = std::min(queue.size(), maxBatch);
    std::vector<Waiting*> batch(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(count));
    queue.erase(queue.begin(), queue.begin() + static_cast<std::ptrdiff_t>(count));
    lock.unlock();
    WriteBatch(batch);
    lock.lock();
    writing = false;
    // Notified under the lock: a waiter cannot return and take its Waiting
    // off its stack before the notify is done.
    for (Waiting* waiting : batch) {
      waiting->done = true;
      if (waiting != &mine) waiting->wake.notify_one();
    }
    if (!queue.empty()) queue.front()->wake.notify_one();  // the next batch's writer
  }
  if (mine.add.error) std::rethrow_exception(mine.add.error);
  return mine.add.outcome;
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

size_t GroupCommit::Queued() {
  std::lock_guard<std::mutex> lock(mutex);
  return queue.size();
}
