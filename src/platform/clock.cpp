/*
 * Supplies wrapping millisecond time, processor time and the values that tell one start from
 * another. An override, while set, replaces only the steady clock's reading.
 */
#include "platform/clock.h"
#include "platform/test_support.h"

#include <atomic>
#include <chrono>
#include <ctime>

#include <unistd.h>

namespace platform {
namespace {
std::atomic<bool> overridden{false};
std::atomic<uint32_t> overrideValue{0};
}  // namespace

uint32_t TimeGetTime() {
  if (overridden.load(std::memory_order_relaxed)) return overrideValue.load(std::memory_order_relaxed);
  using namespace std::chrono;
  auto ms = duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
  // Keeps the low 32 bits: the count goes from 4294967295 to 0 about every 49.7 days.
  return static_cast<uint32_t>(ms);
}

void SetTimeOverride(uint32_t nowMs) {
  overrideValue.store(nowMs, std::memory_order_relaxed);
  overridden.store(true, std::memory_order_relaxed);
}

void ClearTimeOverride() { overridden.store(false, std::memory_order_relaxed); }

uint32_t ProcessorTimeMs() {
  // Multiplied as a double before dividing, which keeps parts of a second: 1500000 ticks at
  // 1000000 per second give 1500.
  return static_cast<uint32_t>(static_cast<double>(std::clock()) * 1000.0 / CLOCKS_PER_SEC);
}

StartUpTraits CurrentStartUpTraits() {
  using namespace std::chrono;
  StartUpTraits traits;
  traits.wallClockUs = static_cast<uint64_t>(duration_cast<microseconds>(system_clock::now().time_since_epoch()).count());
  traits.processId = static_cast<uint32_t>(getpid());
  traits.processorTimeMs = ProcessorTimeMs();
  return traits;
}

}  // namespace platform
