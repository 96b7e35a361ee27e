#pragma once
// The frame clock: one background thread that ticks every opened window at the
// rate of the fastest one, holding EngineLock for the whole frame.
#include <cstdint>

namespace FrameClock {

// Manual mode keeps the thread from starting: tests and headless drivers call
// RunFrame with the times they choose. Opened windows still register for ticks.
void SetManual(bool manual);
bool IsManual();

// True when the thread runs or manual mode stands in for it.
bool Exists();
// Starts the thread unless it runs already or manual mode is on.
void Start();
// Signals the stop event and waits at most timeoutMs for the thread to end.
void Stop(uint32_t timeoutMs);
// Cuts the clock's current wait short so that it runs a frame and works out its
// next wait at once: called when a window opens or closes or a frame rate changes.
// Windows that are not due yet do nothing on that frame.
void Wake();
// Waits for a stopped thread to finish (program exit, no lock held).
void Join();

// One frame: ticks every enabled window of TickingWindows at now; returns the
// milliseconds to wait before the next frame.
uint32_t RunFrame(uint32_t now);
// The same, but gives up (returning false) when the stop event is signalled while
// it waits for EngineLock.
bool RunFrameUnlessStopped(uint32_t now, uint32_t& wait);

}  // namespace FrameClock
