#pragma once
// Adds from many request threads committed together. A caller that finds no
// batch being written writes the queue itself (its own add and whatever
// queued behind it), hands the writing on to the next caller waiting, if any,
// and wakes the first of its batch's callers, who wakes the rest. A commit's cost is shared by its batch, no
// thread of the store's own stands between an add and its answer, and writers
// queue here instead of sleeping in the database's busy wait. Safe from every
// thread.
#include <semaphore.h>

#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <vector>

#include "server/store/score_store.h"

// One queued Add: its result, then its outcome or the error that refused it alone.
struct QueuedAdd {
  const NewResult* result = nullptr;
  AddOutcome outcome;
  std::exception_ptr error;
};

class GroupCommit {
 public:
  // Stores the batch in one transaction, in its order, giving each add its
  // outcome or its own error; throws when the batch was not committed, which
  // then refuses every add in it. Runs on one caller's thread at a time.
  using StoreBatch = std::function<void(const std::vector<QueuedAdd*>& batch)>;
  GroupCommit(StoreBatch store, size_t maxBatch);
  // Every Add has returned by then: each caller waits in its own call.
  ~GroupCommit() = default;
  GroupCommit(const GroupCommit&) = delete;
  GroupCommit& operator=(const GroupCommit&) = delete;

  // Returns once the batch holding result is committed; throws its error.
  AddOutcome Add(const NewResult& result);
  // How many adds wait for a batch to take them.
  size_t Queued();

 private:
  // A caller's place in the queue, on its own stack.
  struct Waiting {
    enum class Turn { Queued, Write, Done };
    Waiting();
    ~Waiting();
    Waiting(const Waiting&) = delete;
    Waiting& operator=(const Waiting&) = delete;
    QueuedAdd add;
    Waiting* next = nullptr;
    Turn turn = Turn::Queued;  // set before told, read once woken
    bool wakesRest = false;    // Done first of its batch: it tells the callers behind it
    // Each caller sleeps on its own, so a batch wakes only its callers. A
    // semaphore's post is one wake-up, where a condition variable's waker
    // would hold a lock the woken caller then sleeps on again, and it may be
    // destroyed by the woken caller the moment its post returns.
    sem_t told;
  };
  static void Tell(Waiting& waiting, Waiting::Turn turn);
  // Takes the queue's head and up to maxBatch - 1 behind it; mutex held.
  Waiting* TakeBatchLocked();
  // Writes the caller's batch, then hands on to the queue's head.
  void Write();
  // Runs store, or gives every add of the batch the error that refused it.
  void StoreOrRefuse(Waiting* batch);

  const StoreBatch store;
  const size_t maxBatch;
  std::mutex mutex;
  // Guarded by mutex: the adds no batch has taken, oldest first, and whether
  // a caller is writing a batch (it then hands on to the queue's head).
  Waiting* head = nullptr;
  Waiting* tail = nullptr;
  size_t queued = 0;
  bool writing = false;
};
