#pragma once
// The process-wide pseudo-random generator. Tests and the autoplay harness seed
// it to replay a game exactly.
#include <cstdint>

void SeedRandom(uint32_t seed);
// 0 .. 32767: colour choices, fragments, letter drops.
int Random15();
// 0 .. 2^31 - 1: shuffles.
int32_t Random31();
