#include "engine/band_sharing.h"

#include "engine/band_share_choice.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <system_error>
#include <thread>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#endif

namespace {

void Pause() {
#if defined(__x86_64__) || defined(__i386__)
  _mm_pause();
#else
  std::this_thread::yield();
#endif
}

// After a job the helper keeps watching for the next one this long before it
// sleeps: big repaints come in runs (a resize, a screen being built), and a
// sleeping thread takes longer to wake than a band takes to paint.
constexpr auto WatchFor = std::chrono::microseconds(100);

class BandHelper {
 public:
  ~BandHelper() {
    if (!thread.joinable()) return;
    {
      std::lock_guard<std::mutex> lock(mutex);
      stopping = true;
    }
    wake.notify_one();
    thread.join();
  }

  // False when no helper thread could be started: the caller paints alone.
  bool Start() {
    if (thread.joinable()) return true;
    if (failed) return false;
    try {
      thread = std::thread([this] { Serve(); });
    } catch (const std::system_error&) {
      failed = true;  // out of threads: not asked again
    }
    return thread.joinable();
  }

  void Run(int count, const BandJob& paint) {
    // The helper is not inside a job (the last one was closed or finished), so
    // the job can be set up for it.
    job = &paint;
    jobCount = count;
    next.store(0, std::memory_order_relaxed);
    state.store(Open, std::memory_order_seq_cst);
    if (sleeping.load(std::memory_order_seq_cst)) {
      std::lock_guard<std::mutex> lock(mutex);
      wake.notify_one();
    }
    Work(0);
    int open = Open;
    if (state.compare_exchange_strong(open, Closed, std::memory_order_acq_rel)) return;  // never joined in
    // The helper is painting its last band.
    while (state.load(std::memory_order_acquire) != Finished) Pause();
  }

 private:
  enum : int { Open, Taken, Closed, Finished };

  void Work(int worker) {
    for (int i = next.fetch_add(1, std::memory_order_relaxed); i < jobCount;
         i = next.fetch_add(1, std::memory_order_relaxed))
      job->paint(job->context, i, worker);
  }

  void Serve() {
    for (;;) {
      const auto watchUntil = std::chrono::steady_clock::now() + WatchFor;
      int spins = 0;
      while (state.load(std::memory_order_acquire) != Open) {
        Pause();
        if (++spins % 64 == 0 && std::chrono::steady_clock::now() > watchUntil) {
          std::unique_lock<std::mutex> lock(mutex);
          sleeping.store(true, std::memory_order_seq_cst);
          wake.wait(lock, [this] { return stopping || state.load(std::memory_order_seq_cst) == Open; });
          sleeping.store(false, std::memory_order_relaxed);
          if (stopping) return;
        }
      }
      int open = Open;
      if (!state.compare_exchange_strong(open, Taken, std::memory_order_acq_rel)) continue;  // closed first
      Work(1);
      state.store(Finished, std::memory_order_release);
    }
  }

  std::thread thread;
  bool failed = false;
  std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;  // under mutex
  std::atomic<bool> sleeping{false};
  std::atomic<int> state{Finished};
  std::atomic<int> next{0};
  // Written by the caller only while the helper is outside a job.
  const BandJob* job = nullptr;
  int jobCount = 0;
};

std::atomic<BandSharingMode> sharingMode{BandSharingMode::Measured};
BandShareChoices choices;  // only the caller of ShareBandJob reads or writes them (one call at a time)

void PaintAlone(int count, const BandJob& paint) {
  for (int i = 0; i < count; ++i) paint.paint(paint.context, i, 0);
}

}  // namespace

void ShareBandJob(int count, size_t bytes, const BandJob& paint) {
  if (count <= 0) return;
  const BandSharingMode mode = sharingMode.load(std::memory_order_relaxed);
  if (count == 1 || mode == BandSharingMode::Never) {
    PaintAlone(count, paint);
    return;
  }
  static BandHelper helper;
  const bool measured = mode == BandSharingMode::Measured;
  BandShareChoice& choice = choices.For(bytes);
  // The thread is started outside the timing: its start is paid once, not by every shared job.
  const bool share = (!measured || choice.ShareNext()) && helper.Start();
  const auto start = std::chrono::steady_clock::now();
  if (share)
    helper.Run(count, paint);
  else
    PaintAlone(count, paint);
  if (measured)
    choice.Record(share, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() /
                             double(std::max<size_t>(bytes, 1)));
}

void SetBandSharingMode(BandSharingMode mode) { sharingMode.store(mode, std::memory_order_relaxed); }
BandSharingMode GetBandSharingMode() { return sharingMode.load(std::memory_order_relaxed); }
bool BandHelperChosen() { return choices.Large().Sharing(); }
