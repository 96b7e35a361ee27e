#include "engine/frame_clock.h"

#include <algorithm>
#include <cmath>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/window.h"
#include "platform/clock.h"

namespace FrameClock {
namespace {

// The stop event: manual-reset, so every later wait sees it too. It also carries
// the wake-up that cuts one wait short when the set of ticking windows or a frame
// rate changes (auto-reset: it shortens only the wait it finds).
struct Event {
  std::mutex mutex;
  std::condition_variable cv;
  bool signalled = false;
  bool woken = false;

  // True when signalled within timeoutMs; returns early, false, when woken.
  bool Wait(uint32_t timeoutMs) {
    std::unique_lock<std::mutex> lock(mutex);
    cv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return signalled || woken; });
    woken = false;
    return signalled;
  }
  void Set() {
    std::lock_guard<std::mutex> lock(mutex);
    signalled = true;
    cv.notify_all();
  }
  void Wake() {
    std::lock_guard<std::mutex> lock(mutex);
    woken = true;
    cv.notify_all();
  }
  void Reset() {
    std::lock_guard<std::mutex> lock(mutex);
    signalled = false;
    woken = false;
  }
};

Event stopEvent;
Event finishedEvent;
// An exit that skips the message loop (a lost display) must not abort on a joinable thread.
struct ClockThread {
  std::thread thread;
  ~ClockThread() {
    if (thread.joinable()) thread.detach();
  }
};
ClockThread holder;
std::thread& clockThread = holder.thread;
bool running = false;
bool manual = false;

void ThreadMain() {
  uint32_t wait = 0;
  while (!stopEvent.Wait(wait)) {
    if (!RunFrameUnlessStopped(platform::TimeGetTime(), wait)) break;
  }
  finishedEvent.Set();
}

bool Stopping() {
  std::lock_guard<std::mutex> lock(stopEvent.mutex);
  return stopEvent.signalled;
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
  if (finishedEvent.Wait(timeoutMs)) clockThread.join();
  running = false;  // a thread that did not finish in time is joined by Join or the next Start
}

void Wake() {
  if (running) stopEvent.Wake();
}

void Join() {
  if (clockThread.joinable()) clockThread.join();
}

uint32_t RunFrame(uint32_t now) {
  EngineLock().lock();
  uint32_t wait = 0;
  RunFrameUnlessStopped(now, wait);  // takes the lock again, recursively
  EngineLock().unlock();
  return wait;
}

bool RunFrameUnlessStopped(uint32_t now, uint32_t& wait) {
  while (!EngineLock().try_lock_for(std::chrono::milliseconds(5)))
    if (Stopping()) return false;
  std::lock_guard<std::recursive_timed_mutex> lock(EngineLock(), std::adopt_lock);
  uint32_t after;
  int maxFps = 1;
  bool anyAwake = false;
  {
    // A window ticked now may close another one: walk a copy and recheck each entry.
    std::vector<OWindow*> windows(TickingWindows().begin(), TickingWindows().end());
    for (OWindow* w : windows) {
      if (!TickingWindows().count(w)) continue;
      if (!w->Native().Disabled()) w->Tick(now);
      if (!TickingWindows().count(w)) continue;
      maxFps = std::max(maxFps, static_cast<int>(w->FrameRate()));
      if (maxFps <= 0) maxFps = 1;
    }
    after = manual ? now : platform::TimeGetTime();
  }
  // A window at rest is next due at its restUntil; every other one at the frame rate.
  uint32_t restWait = UINT32_MAX;
  for (OWindow* w : TickingWindows()) {
    const int32_t left = static_cast<int32_t>(w->RestUntil() - after);
    if (w->IsResting() && left > 0)
      restWait = std::min(restWait, static_cast<uint32_t>(left));
    else
      anyAwake = true;
  }
  // The period is rounded up, not down: a window is due only once (now - last) x fps
  // reaches 1000, and a frame that comes a fraction of a millisecond early would make
  // a 90-fps window skip every other frame.
  double rest = std::ceil(1000.0 / maxFps) - static_cast<double>(static_cast<uint32_t>(after - now));
  wait = rest > 0 ? static_cast<uint32_t>(rest) : 0;
  if (!anyAwake && !TickingWindows().empty()) wait = std::max(wait, restWait);
  return true;
}

}  // namespace FrameClock
