#pragma once
// The yardstick every drawing benchmark is read against: copying one whole
// 800 x 600 24-bit frame. Included by each benchmark program that wants the ratio.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "engine/surface.h"

inline void BM_MemcpyFrame(benchmark::State& state) {
  std::vector<uint8_t> a(static_cast<size_t>(Surface::StrideFor(800)) * 600, 1), b(a.size());
  for (auto _ : state) {
    std::memcpy(b.data(), a.data(), a.size());
    benchmark::DoNotOptimize(b.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyFrame);
