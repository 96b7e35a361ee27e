#pragma once
// Adds from many request threads committed together. Each caller queues its
// result and waits; one writer thread takes every queued add and stores them
// in one transaction, then the next batch straight after. A commit's cost is
// shared by its batch, and writers queue here instead of sleeping in the
// database's busy wait. A thread of its own wakes a committed batch's
// callers: waking each is a system call, and the writer is the one thread
// every add waits for. Safe from every thread.
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <exception>
#include <functional>
#include <future>
#include <mutex>
#include <thread>
#include <vector>

#include "server/store/score_store.h"
#include "server/store/text_hash.h"

// One queued Add: its result and its text's hash, then its outcome or the
// error that refused it alone. The hash is found where the add is made, on
// its caller's thread, as the writer is the one every add waits for.
struct QueuedAdd {
  explicit QueuedAdd(const NewResult& result) : result(&result), textHash(TextHash(result.encodedText)) {}
  const NewResult* result;
  int64_t textHash;
  AddOutcome outcome;
  std::exception_ptr error;
};

class GroupCommit {
 public:
  // Stores the batch in one transaction, in its order, giving each add its
  // outcome or its own error; throws when the batch was not committed, which
  // then refuses every add in it. Runs on the writer thread only.
  using StoreBatch = std::function<void(const std::vector<QueuedAdd*>& batch)>;
  GroupCommit(StoreBatch store, size_t maxBatch);
  // Writes what is still queued and wakes its callers, then ends the threads.
  ~GroupCommit();
  GroupCommit(const GroupCommit&) = delete;
  GroupCommit& operator=(const GroupCommit&) = delete;

  // Returns once the batch holding result is committed; throws its error.
  AddOutcome Add(const NewResult& result);
  // How many adds wait for a batch to take them.
  size_t Queued();

 private:
  struct Waiting {
    explicit Waiting(const NewResult& result) : add(result) {}
    QueuedAdd add;
    // Set outside every lock, so a woken caller runs at once instead of
    // waiting for the writer to let go of one. Kept by its caller, who may
    // be gone the moment it is set.
    std::promise<void> finished;
  };
  void Write();
  void WriteBatch(const std::vector<Waiting*>& batch);
  void Wake();

  const StoreBatch store;
  const size_t maxBatch;
  std::mutex mutex;
  std::condition_variable queued;
  std::deque<Waiting*> queue;
  bool stopping = false;
  // Committed adds whose callers the waker has yet to wake.
  std::mutex committedMutex;
  std::condition_variable committedReady;
  std::vector<Waiting*> committed;
  bool written = false;  // the writer has ended: the waker ends once committed is empty
  std::thread waker;
  std::thread writer;
};
