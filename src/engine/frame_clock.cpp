#include "engine/frame_clock.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/window.h"
#include "platform/clock.h"

namespace FrameClock {
namespace {

// The stop event: manual-reset, so every later wait sees it too.
struct Event {
  std::mutex mutex;
  std::condition_variable cv;
  bool signalled = false;

  // True when signalled within timeoutMs.
  bool Wait(uint32_t timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex);
    return cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return signalled; });
  }
  void Set() {
    std::lock_guard<std::mutex> lock(mutex);
    signalled = true;
    cv.notify_all();
  }
  void Reset() {
    std::lock_guard<std::mutex> lock(mutex);
    signalled = false;
  }
};

Event stopEvent;
Event finishedEvent;
std::thread clockThread;
bool running = false;
bool manual = false;

void ThreadMain() {
  uint32_t wait = 0;
  while (!stopEvent.Wait(wait)) {
    uint32_t now = platform::TimeGetTime();
    wait = RunFrame(now);
  }
  finishedEvent.Set();
}

}  // namespace

void SetManual(bool m) { manual = m; }
bool IsManual() { return manual; }
bool Exists() { return running || manual; }

void Start() {
  if (running || manual) return;
  if (clockThread.joinable()) clockThread.join();  // a clock stopped earlier whose wait timed out
  stopEvent.Reset();
  finishedEvent.Reset();
  running = true;
  clockThread = std::thread(ThreadMain);
}

void Stop(uint32_t timeoutMs) {
  if (!running) return;
  stopEvent.Set();
  if (finishedEvent.Wait(timeoutMs)) {
    clockThread.join();
  } else {
    clockThread.detach();  // it ends on its own once it gets the lock it is waiting for
  }
  running = false;
}

uint32_t RunFrame(uint32_t now) {
  uint32_t after;
  int maxFps = 1;
  {
    EngineLockGuard lock(EngineLock());
    // A window ticked now may close another one: walk a copy and recheck each entry.
    std::vector<OWindow*> windows(TickingWindows().begin(), TickingWindows().end());
    for (OWindow* w : windows) {
      if (!TickingWindows().count(w)) continue;
      if (!w->disabled) w->Tick(now);
      if (!TickingWindows().count(w)) continue;
      maxFps = std::max(maxFps, static_cast<int>(w->fps));
      if (maxFps <= 0) maxFps = 1;
    }
    after = manual ? now : platform::TimeGetTime();
  }
  double wait = 1000.0 / maxFps - static_cast<double>(static_cast<uint32_t>(after - now));
  return wait > 0 ? static_cast<uint32_t>(wait) : 0;
}

}  // namespace FrameClock
