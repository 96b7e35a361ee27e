#pragma once
// A second thread for painting big areas. The bands of a large dirty rectangle
// are independent (disjoint rows, pictures only read), so the thread painting
// them hands some to a helper instead of doing all of them itself: a full
// repaint takes about half the time on a machine with a core to spare.
//
// Bands are taken one at a time by whichever thread is free, so a helper that
// is slow to wake costs nothing but the band it has taken: the caller never
// waits for work that has not been started.
#include <cstddef>
#include <type_traits>

// One band's painting: band i, on worker 0 (the caller) or 1 (the helper), so
// that each thread can keep scratch space of its own.
struct BandJob {
  void* context;
  void (*paint)(void* context, int band, int worker);
};

// Paints every band in [0, count), some on the caller's thread and some on the
// helper; returns when all are painted. `bytes` is the job's size (the surface
// bytes its bands cover), by which its timings are kept. One call at a time
// (the engine lock).
void ShareBandJob(int count, size_t bytes, const BandJob& job);

// The same for any callable taking (band, worker); nothing is allocated.
template <class Paint>
void ShareBands(int count, size_t bytes, Paint&& paint) {
  if (count == 1) {
    paint(0, 0);
    return;
  }
  using P = std::remove_reference_t<Paint>;
  ShareBandJob(count, bytes, BandJob{const_cast<void*>(static_cast<const void*>(&paint)),
                              [](void* c, int band, int worker) { (*static_cast<P*>(c))(band, worker); }});
}

// Measured (the default): the bands are shared where this run's timings show
// the helper helping (engine/band_share_choice.h), else painted on the caller's
// thread. Always and Never fix the choice (tests compare the two, and run the
// helper whatever the machine).
enum class BandSharingMode { Measured, Always, Never };
void SetBandSharingMode(BandSharingMode mode);
BandSharingMode GetBandSharingMode();
// Measured: whether this run's timings have chosen the helper for large jobs (for benchmarks).
bool BandHelperChosen();
