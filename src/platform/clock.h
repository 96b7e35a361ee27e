#pragma once
// The engine's millisecond clock: a steady clock cut to 32 bits, so that every
// "now - last" test wraps the way the game's timing rules expect.
#include <cstdint>

namespace platform {

uint32_t TimeGetTime();


// Milliseconds of processor time since the process started.
uint32_t ProcessorTimeMs();

// What differs from one start of the program to the next, for the generator's seed.
struct StartUpTraits {
  uint64_t wallClockUs = 0;  // microseconds since the epoch
  uint32_t processId = 0;
  uint32_t processorTimeMs = 0;
};
StartUpTraits CurrentStartUpTraits();

}  // namespace platform
