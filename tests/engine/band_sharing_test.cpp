// Bands handed between the painting thread and its helper: each is painted
// exactly once, and the call returns only when all of them are.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "engine/band_sharing.h"

namespace {

TEST(BandSharing, EveryBandIsPaintedOnceBeforeTheCallReturns) {
  SetBandSharingMode(BandSharingMode::Always);  // the helper joins in whatever this machine's timings say
  struct Case {
    int bands;
    int busyMicroseconds;  // how long a band takes: none, or long enough for the helper to join in
  };
  const Case cases[] = {{0, 0}, {1, 0}, {2, 0}, {6, 0}, {2, 30}, {6, 30}, {13, 10}};
  for (const Case& c : cases) {
    for (int round = 0; round < 200; ++round) {
      std::vector<std::atomic<int>> painted(size_t(c.bands));
      std::vector<int> byWorker(size_t(c.bands), -1);
      ShareBands(c.bands, size_t(c.bands) * 256 * 1024, [&](int band, int worker) {
        if (c.busyMicroseconds > 0) {
          const auto until = std::chrono::steady_clock::now() + std::chrono::microseconds(c.busyMicroseconds);
          while (std::chrono::steady_clock::now() < until) {
          }
        }
        byWorker[size_t(band)] = worker;  // plain writes: the return must make them visible
        painted[size_t(band)].fetch_add(1);
      });
      for (int b = 0; b < c.bands; ++b) {
        ASSERT_EQ(painted[size_t(b)].load(), 1) << c.bands << " bands, band " << b;
        ASSERT_TRUE(byWorker[size_t(b)] == 0 || byWorker[size_t(b)] == 1);
      }
    }
  }
  SetBandSharingMode(BandSharingMode::Measured);
}

TEST(BandSharing, OffEveryBandIsPaintedOnTheCallersThread) {
  SetBandSharingMode(BandSharingMode::Never);
  const std::thread::id caller = std::this_thread::get_id();
  int elsewhere = 0, count = 0;
  ShareBands(8, 8 * 256 * 1024, [&](int, int worker) {
    elsewhere += worker != 0 || std::this_thread::get_id() != caller;
    ++count;
  });
  SetBandSharingMode(BandSharingMode::Measured);
  EXPECT_EQ(count, 8);
  EXPECT_EQ(elsewhere, 0);
}

}  // namespace
