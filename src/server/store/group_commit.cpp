#include "server/store/group_commit.h"

#include <cerrno>
#include <system_error>

GroupCommit::Waiting::Waiting() {
  if (sem_init(&told, 0, 0) != 0) throw std::system_error(errno, std::generic_category(), "sem_init");
}

GroupCommit::Waiting::~Waiting() { sem_destroy(&told); }

GroupCommit::GroupCommit(StoreBatch store, size_t maxBatch)
    : store(std::move(store)), maxBatch(maxBatch ? maxBatch : 1) {}

AddOutcome GroupCommit::Add(const NewResult& result) {
  Waiting mine;
  mine.add.result = &result;
  bool write;
  {
    std::lock_guard<std::mutex> lock(mutex);
    (tail ? tail->next : head) = &mine;
    tail = &mine;
    ++queued;
    // With no batch being written the queue was empty: this caller heads it.
    write = !writing;
    writing = true;
  }
  if (!write) {
    while (sem_wait(&mine.told) != 0 && errno == EINTR) {
    }
    write = mine.turn == Waiting::Turn::Write;
  }
  if (write) {
    Write();
  } else if (mine.wakesRest) {
    // Read each next before telling: a told caller may return at once.
    for (Waiting* waiting = mine.next; waiting;) {
      Waiting* next = waiting->next;
      Tell(*waiting, Waiting::Turn::Done);
      waiting = next;
    }
  }
  if (mine.add.error) std::rethrow_exception(mine.add.error);
  return mine.add.outcome;
}

size_t GroupCommit::Queued() {
  std::lock_guard<std::mutex> lock(mutex);
  return queued;
}

void GroupCommit::Tell(Waiting& waiting, Waiting::Turn turn) {
  waiting.turn = turn;
  sem_post(&waiting.told);
}

GroupCommit::Waiting* GroupCommit::TakeBatchLocked() {
  Waiting* batch = head;
  Waiting* last = head;
  for (size_t taken = 1; taken < maxBatch && last->next; ++taken) last = last->next;
  head = last->next;
  if (!head) tail = nullptr;
  last->next = nullptr;
  for (Waiting* waiting = batch; waiting; waiting = waiting->next) --queued;
  return batch;
}

void GroupCommit::Write() {
  Waiting* batch;
  {
    std::lock_guard<std::mutex> lock(mutex);
    batch = TakeBatchLocked();  // headed by this caller
  }
  StoreOrRefuse(batch);
  Waiting* nextWriter;
  {
    std::lock_guard<std::mutex> lock(mutex);
    nextWriter = head;
    writing = nextWriter != nullptr;
  }
  // The next batch starts before this one's callers are woken: they only return.
  if (nextWriter) Tell(*nextWriter, Waiting::Turn::Write);
  // One wake-up here: the first caller woken wakes the rest of the batch.
  if (Waiting* first = batch->next) {
    first->wakesRest = true;
    Tell(*first, Waiting::Turn::Done);
  }
}

void GroupCommit::StoreOrRefuse(Waiting* batch) {
  try {
    std::vector<QueuedAdd*> adds;
    for (Waiting* waiting = batch; waiting; waiting = waiting->next) adds.push_back(&waiting->add);
    store(adds);
  } catch (...) {
    // Nothing of the batch was committed, whatever outcomes it had been given.
    const std::exception_ptr error = std::current_exception();
    for (Waiting* waiting = batch; waiting; waiting = waiting->next) waiting->add.error = error;
  }
}
