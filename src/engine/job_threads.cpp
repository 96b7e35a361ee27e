#include "engine/job_threads.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// More threads than this gain little on the bursts there are (a few dozen
// pictures) and cost their waking.
constexpr int MostHelpers = 4;

// One burst's jobs. A helper that wakes after the burst is over still holds
// it, finds no job left and lets it go: it never calls the job then.
struct Burst {
  const std::function<void(int)>* job = nullptr;
  int count = 0;
  std::atomic<int> next{0};
  std::atomic<int> done{0};

  void Work() {
    for (int i = next.fetch_add(1, std::memory_order_relaxed); i < count; i = next.fetch_add(1, std::memory_order_relaxed)) {
      (*job)(i);
      done.fetch_add(1, std::memory_order_release);
    }
  }
};

class HelperPool {
 public:
  ~HelperPool() {
    {
      std::lock_guard<std::mutex> lock(mutex);
      stopping = true;
    }
    wake.notify_all();
    for (std::thread& t : threads) t.join();
  }

  void Run(int count, int helpers, const std::function<void(int)>& job) {
    auto burst = std::make_shared<Burst>();
    burst->job = &job;
    burst->count = count;
    {
      std::lock_guard<std::mutex> lock(mutex);
      Start(helpers);
      current = burst;
      ++generation;
    }
    wake.notify_all();
    burst->Work();
    // Only jobs already taken are left: a helper is doing them.
    while (burst->done.load(std::memory_order_acquire) < count) std::this_thread::yield();
    std::lock_guard<std::mutex> lock(mutex);
    current.reset();
  }

 private:
  // Under the mutex.
  void Start(int helpers) {
    while (static_cast<int>(threads.size()) < helpers && !failed) {
      try {
        threads.emplace_back([this] { Serve(); });
      } catch (const std::system_error&) {
        failed = true;  // out of threads: the ones there and the caller do the work
      }
    }
  }

  void Serve() {
    uint64_t seen = 0;
    for (;;) {
      std::shared_ptr<Burst> burst;
      {
        std::unique_lock<std::mutex> lock(mutex);
        wake.wait(lock, [&] { return stopping || generation != seen; });
        if (stopping) return;
        seen = generation;
        burst = current;
      }
      if (burst) burst->Work();
    }
  }

  std::mutex mutex;
  std::condition_variable wake;
  std::vector<std::thread> threads;
  std::shared_ptr<Burst> current;
  uint64_t generation = 0;
  bool stopping = false;
  bool failed = false;
};

}  // namespace

void RunJobsOnThreads(int count, int helpers, const std::function<void(int)>& job) {
  if (count <= 0) return;
  if (count == 1 || helpers <= 0) {
    for (int i = 0; i < count; ++i) job(i);
    return;
  }
  static HelperPool pool;
  pool.Run(count, std::min(helpers, MostHelpers), job);
}

int BurstHelpers() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 0, MostHelpers);
}
