#pragma once
// The engine's millisecond clock: a steady clock cut to 32 bits, so that every
// "now - last" test wraps the way the game's timing rules expect.
#include <cstdint>

namespace platform {

uint32_t TimeGetTime();

// Tests freeze the clock at a value of their choice; ClearTimeOverride lets it run again.
void SetTimeOverride(uint32_t nowMs);
void ClearTimeOverride();

// Milliseconds of processor time since the process started (the start-up seed).
uint32_t ProcessorTimeMs();

}  // namespace platform
