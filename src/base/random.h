#pragma once
// The process-wide pseudo-random generator. Tests and the autoplay harness seed
// it to replay a game exactly.
#include <cstdint>

void SeedRandom(uint32_t seed);
// A start-up seed from the wall clock, the process id and the processor time:
// every bit of each moves the whole seed, so starts a moment or a process apart
// get unrelated opening boards.
uint32_t MixSeed(uint64_t wallClockUs, uint32_t processId, uint32_t processorTimeMs);
// 0 .. 32767: colour choices, fragments, letter drops.
int Random15();
// 0 .. 2^31 - 1: shuffles.
int32_t Random31();
