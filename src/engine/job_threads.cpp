#include "engine/job_threads.h"

#include <algorithm>
#include <atomic>
#include <system_error>
#include <thread>
#include <vector>

namespace {

// More threads than this gain little on the bursts there are (a few dozen
// pictures) and cost their starting.
constexpr int MostHelpers = 4;

}  // namespace

void RunJobsOnThreads(int count, int helpers, const std::function<void(int)>& job) {
  if (count <= 0) return;
  std::atomic<int> next{0};
  auto work = [&] {
    for (int i = next.fetch_add(1, std::memory_order_relaxed); i < count; i = next.fetch_add(1, std::memory_order_relaxed))
      job(i);
  };
  std::vector<std::thread> threads;
  const int wanted = std::min(helpers, count - 1);
  for (int t = 0; t < wanted; ++t) {
    try {
      threads.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // out of threads: the ones started and the caller do the rest
    }
  }
  work();
  for (std::thread& t : threads) t.join();
}

int BurstHelpers() {
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores - 1, 0, MostHelpers);
}
